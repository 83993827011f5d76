/*
 * Plays one ladder game through the real main scene and match: menu, versus panel, HUD, pause,
 * result and menu again. The fixture registers the game's scenes in a fresh engine, loads the main
 * one and finds the controller in it, so a failed SetUp stops the test before game_ is used. From
 * then on RunFor moves the game forward, Tap presses widgets by path, and Shown reads what the
 * screen holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainScene.h"
#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "match/Match.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/UIController.h"

namespace Crashyard::Testing {
namespace {

// The game's own main scene, with the real match, played from the menu as a person would.
class GameMainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Platform::Engine>(Platform::EngineOptions{7});
        RegisterGameScenes(engine_->Scenes(), "Main");
        engine_->Scenes().LoadMainScene("Main");
        game_ = Platform::Ref<GameController>(engine_->FindObjectOfType<GameController>());
        ASSERT_TRUE(game_);
    }

    void RunFor(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }
    UI::UIController& Ui() { return *game_->GetUIController(); }
    bool Tap(const char* path) {
        return Ui().Object().GetBehaviour<Platform::UiEventSystem>()->TapWidget(path);
    }
    bool Shown(const char* path) {
        Platform::SceneObject* found = Ui().Object().Find(path);
        return found != nullptr && found->ActiveInHierarchy();
    }

    FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Ref<GameController> game_;
};

TEST_F(GameMainSceneTest, MenuToVersusToHudToResultAndBackWithACityAround) {
    RunFor(2.0);
    ASSERT_TRUE(Shown("Lobby/MainMenu"));
    ASSERT_NE(game_->LoadedCityScene(), nullptr);

    ASSERT_TRUE(Tap("Lobby/MainMenu/StartButton"));
    EXPECT_TRUE(Shown("InGame/Versus"));
    RunFor(2.1);
    EXPECT_TRUE(Shown("InGame/HUD"));
    EXPECT_FALSE(Shown("InGame/Versus"));

    // Paused on the way to the background: the clock stands still until resumed.
    engine_->SetApplicationPaused(true);
    engine_->SetApplicationPaused(false);
    // Read after the return from the background, so equal values a second later show that coming
    // back alone does not restart the clock.
    const float remaining = game_->match->RemainingTime();
    RunFor(1.0);
    EXPECT_EQ(game_->match->RemainingTime(), remaining);
    ASSERT_TRUE(Tap("InGame/GamePause/ResumeButton"));

    // Nobody plays during these seconds, so the test takes the score as it falls: a won round 1
    // leaves the ladder at 1, and a loss or a draw leaves it at 0.
    RunFor(40.0);
    ASSERT_NE(game_->LatestMatchData(), nullptr);
    EXPECT_TRUE(Shown("InGame/MatchResult"));
    const bool won = game_->LatestMatchData()->DidPlayerWin();
    EXPECT_EQ(game_->CurrentRound(), won ? 1 : 0);
    EXPECT_TRUE(Tap("InGame/MatchResult/NoThanksButton"));
    RunFor(0.5);
    EXPECT_TRUE(Shown("Lobby/MainMenu"));
}

}  // namespace
}  // namespace Crashyard::Testing
