/*
 * Drives the ad and rating overlays through their widgets, with taps sent by the UI event system
 * as a player's would be. A test opens an overlay on the host, steps the engine so the view
 * catches up, taps, and reads what the handler received.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/ui/UiEventSystem.h"

using Platform::SceneObject;
using Platform::Sdk::ServiceHost;

namespace {

// The order of the members matters, since they are initialized as declared: the engine must exist
// before an object is created in it and before the current host and its canvas are looked up.
struct OverlayScreen : ::testing::Test {
    Platform::Engine engine;
    Platform::UiEventSystem& events =
        engine.CreateObject("Events").AddBehaviour<Platform::UiEventSystem>();
    ServiceHost* host = ServiceHost::Current();
    SceneObject* canvas = host->Object().Find("ServiceOverlays");
};

}  // namespace

TEST_F(OverlayScreen, TheAdShowsItsCountdownThenItsCloseButtonWhichClosesIt) {
    ASSERT_NE(canvas, nullptr);
    int closed = 0;
    Platform::Sdk::AdPresentation ad;
    ad.networkName = "Primary";
    ad.seconds = 1.0;
    Platform::Sdk::AdOverlayHandlers handlers;
    handlers.closed = [&] { ++closed; };
    ASSERT_TRUE(host->Ads().Open(ad, handlers));
    engine.StepFixed();
    SceneObject* panel = canvas->Find("Ad");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_FALSE(canvas->Find("Ad/Close")->ActiveSelf());

    engine.SetTimeScale(0.0f);  // the game is paused under the ad: it counts down all the same
    // Seventy fixed steps outlast the ad's 1.0 second.
    for (int i = 0; i < 70; ++i) {
        engine.StepFixed();
    }
    ASSERT_TRUE(canvas->Find("Ad/Close")->ActiveSelf());
    EXPECT_TRUE(events.TapWidget(*canvas->Find("Ad/Close")));
    engine.StepFixed();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(OverlayScreen, TheRatingPromptTakesAStarThenSubmits) {
    std::optional<int> answer;
    bool answered = false;
    host->RatingPrompt().Open([&](std::optional<int> stars) {
        answer = stars;
        answered = true;
    });
    engine.StepFixed();
    SceneObject* prompt = canvas->Find("RatingPrompt/Card");
    ASSERT_NE(prompt, nullptr);
    // Children 0 and 1 come first, so star n is child n + 1, and child 5 is star 4, the answer
    // expected below.
    SceneObject& fourthStar = prompt->Child(5);  // after the title and the message: stars 1..5
    EXPECT_TRUE(events.TapWidget(fourthStar));
    engine.StepFixed();
    EXPECT_TRUE(events.TapWidget(*prompt->Find("Submit")));
    engine.StepFixed();
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, 4);
}
