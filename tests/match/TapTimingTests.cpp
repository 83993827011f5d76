#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "match/MatchFixture.h"
#include "platform/ui/UiImage.h"
#include "ui/HitIndicator.h"

namespace Crashyard::Testing {

namespace {

enum class Verdict { None, Early, Good, Perfect, Late };

std::string Name(Verdict verdict) {
    switch (verdict) {
        case Verdict::None:
            return "none";
        case Verdict::Early:
            return "early";
        case Verdict::Good:
            return "good";
        case Verdict::Perfect:
            return "perfect";
        case Verdict::Late:
            return "late";
    }
    return "?";
}

// How the frames of a run fall: a steady rate, or steady 60 frames a second with one long frame
// (a hitch) over the moment of the tap.
struct Frames {
    float seconds;
    bool hitchOverTheTap;
};

// One match, one tap at the moment the first ball pitched to the player reaches `progress`,
// given to the frame that covers that moment as a backend stamps it. The moment is taken on the
// ball's own flight: a pitch leaves the hand on a frame, so the flight itself starts on the frame
// grid, and what a player times is the ball they see.
Verdict TapFirstBallAt(Frames frames, float progress) {
    MatchWorld world;
    world.StartMatch(MatchWorld::MatchAgainst(MatchWorld::Bot(0, 0, 0)));
    Platform::Engine& engine = world.engine;
    std::optional<double> tapAt;
    bool tapped = false;
    for (int frame = 0; frame < 2000; ++frame) {
        Ball* ball = world.match->PitchedPlayerBall();
        if (!tapAt && ball != nullptr && ball->IsFlyingToBatter()) {
            tapAt = ball->GameTimeAtProgress(progress);
            if (!tapAt) {
                ADD_FAILURE() << "the ball never reaches progress " << progress;
                return Verdict::None;
            }
        }
        float step = frames.seconds;
        if (tapAt && !tapped) {
            const double tapClock = engine.UnscaledTimeAt(*tapAt);
            if (frames.hitchOverTheTap && tapClock <= engine.GetTime().unscaledTime + 0.1) {
                step = 0.1f;
            }
            if (tapClock <= engine.GetTime().unscaledTime + step) {
                engine.Input().AddPress(tapClock);
                tapped = true;
            }
        }
        engine.Step(step);
        if (tapped && world.match->PitchedPlayerBall() == nullptr) {
            break;  // the ball was hit or went by
        }
    }
    if (!world.ui->hitsShown.empty()) {
        return world.ui->hitsShown.front().isPerfect ? Verdict::Perfect : Verdict::Good;
    }
    if (!world.ui->missesShown.empty()) {
        return world.ui->missesShown.front() == MissedSwing::Early ? Verdict::Early : Verdict::Late;
    }
    return Verdict::None;
}

}  // namespace

TEST(TapTiming, TheSameTapGetsTheSameVerdictAtEveryFrameRateAndThroughAHitch) {
    const std::vector<Frames> runs = {
        {1.0f / 30, false}, {1.0f / 60, false}, {1.0f / 120, false}, {1.0f / 60, true}};
    struct Case {
        float progress;
        Verdict verdict;
    };
    const std::vector<Case> cases = {
        {0.50f, Verdict::Early},    {0.74f, Verdict::Early},    {0.76f, Verdict::Good},
        {0.90f, Verdict::Good},     {0.94f, Verdict::Good},     {0.955f, Verdict::Perfect},
        {0.975f, Verdict::Perfect}, {0.999f, Verdict::Perfect}, {1.01f, Verdict::Late},
        {1.1f, Verdict::Late},
    };
    for (const Case& c : cases) {
        for (const Frames& run : runs) {
            EXPECT_EQ(Name(TapFirstBallAt(run, c.progress)), Name(c.verdict))
                << "tap at progress " << c.progress << ", frames of " << run.seconds << " s"
                << (run.hitchOverTheTap ? " with a hitch" : "");
        }
    }
}

TEST(TapTiming, TheRingsShowTheVerdictATapWouldGetAtEveryMomentAFrameIsShown) {
    using RingState = UI::HitIndicator::RingState;
    MatchWorld world;
    Platform::Engine& engine = world.engine;
    SceneObject& holder = engine.CreateObject("HitIndicator");
    auto& indicator = holder.AddBehaviour<UI::HitIndicator>();
    SceneObject& rings = engine.CreateObject("IndicatorContainer", &holder);
    auto& outer = engine.CreateObject("OuterIndicator", &rings).AddBehaviour<Platform::UiImage>();
    auto& inner = engine.CreateObject("InnerIndicator", &rings).AddBehaviour<Platform::UiImage>();
    outer.Object().SetLocalScale({1.6f, 1.6f, 1});
    inner.Object().SetLocalScale({0.5f, 0.5f, 1});
    indicator.Bind(outer, inner, rings);
    rings.SetActive(false);

    world.StartMatch(MatchWorld::MatchAgainst(MatchWorld::Bot(0, 0, 0)));
    ASSERT_TRUE(world.RunUntil([&] { return world.match->PitchedPlayerBall() != nullptr; }));
    Ref<Ball> ball(world.match->PitchedPlayerBall());
    indicator.Initialize(*ball);

    // A frame may be shown at any moment between two steps (the window draws between them, and
    // a frame takes a while to reach the screen): sample each step's span finely.
    constexpr int SamplesPerStep = 8;
    std::vector<int> seen(5, 0);
    while (ball && world.match->PitchedPlayerBall() == ball.Get()) {
        for (int sample = 0; sample < SamplesPerStep; ++sample) {
            const double shown = engine.GetTime().unscaledTime +
                                 engine.FixedStep() * sample / static_cast<double>(SamplesPerStep);
            engine.SetPresentationTime(shown);
            const double at = engine.GameTimeAt(shown);
            const RingState state = indicator.State();
            ++seen[static_cast<std::size_t>(state)];
            if (state == RingState::Hidden) {
                continue;
            }
            const float progress = ball->ProgressAt(at);
            EXPECT_EQ(state == RingState::Perfect, ball->IsBallInPerfectAreaAt(at)) << progress;
            EXPECT_EQ(state == RingState::Perfect || state == RingState::InReach,
                      ball->IsBallInHittableAreaAt(at))
                << progress;
            EXPECT_EQ(state == RingState::Missed, progress > 1.0f) << progress;
            // Green is the perfect window's colour and nothing else's.
            EXPECT_EQ(inner.Color().g == 1.0f && inner.Color().r == 0.0f,
                      state == RingState::Perfect)
                << progress;
        }
        engine.StepFixed();
    }
    for (const RingState state :
         {RingState::Closing, RingState::InReach, RingState::Perfect, RingState::Missed}) {
        EXPECT_GT(seen[static_cast<std::size_t>(state)], 0) << static_cast<int>(state);
    }
}

}  // namespace Crashyard::Testing
