#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/SimulationBatter.h"
#include "app/SimulationLadder.h"
#include "app/UiTemplate.h"
#include "common/FreshInstall.h"
#include "flow/GameController.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Random.h"
#include "services/ServiceObjects.h"

namespace Crashyard::Testing {
namespace {

// --- the ladder, next to the game controller's -----------------------------------------------

// The real game controller with its interface and services but no match: both it and the
// simulation's ladder are handed the same results, and must agree on every next game.
class LadderAgainstGameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Platform::Engine>();
        engine_->Scenes().Register("City/Test", Platform::SceneRecipe{[](auto&, auto&) {}, 3});
        engine_->Scenes().Register(
            "Main", Platform::SceneRecipe{[this](Platform::Engine& e, Platform::Scene& scene) {
                PlaceServiceObjects(scene);
                Platform::SceneObject& object = e.CreateObjectInScene("GameController", scene);
                object.SetActive(false);
                auto& controller = object.AddBehaviour<GameController>();
                controller.uiTemplate = MakeUiTemplate();
                controller.citySceneNames = {"City/Test"};
                object.SetActive(true);
                game_ = Platform::Ref<GameController>(controller);
            }});
        engine_->Scenes().LoadMainScene("Main");
        RunFor(2.0);
    }

    void RunFor(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }

    // Plays a ladder game on both, 'W' won, 'D' drawn, 'L' lost, and then the bonus game it
    // earned, if any.
    void Play(char outcome) {
        PlayGame(outcome);
        if (!HasFatalFailure() && ladder_.IsBonusGameDue()) {
            PlayGame('W');
        }
    }

    void PlayGame(char outcome) {
        GameController& game = *game_;
        const bool bonusGame = ladder_.IsBonusGameDue();
        const std::shared_ptr<const GameplayData> expected = ladder_.NextGame(player_);
        if (!bonusGame) {
            game.StartGame(false);
        }
        RunFor(2.5);
        trace_ += bonusGame ? 'B' : outcome;
        const std::shared_ptr<const GameplayData> actual = game.CurrentGameplayData();
        ASSERT_EQ(actual->IsBonusGame, expected->IsBonusGame) << trace_;
        ASSERT_EQ(actual->Round, expected->Round) << trace_;
        auto result = std::make_shared<MatchData>();
        result->Round = actual->Round;
        result->IsBonusGame = actual->IsBonusGame;
        result->PlayerScore = outcome == 'W' ? 50 : 25;
        result->BotScore = bonusGame ? 0 : outcome == 'L' ? 50 : 25;
        game.MatchFinished(result);
        ladder_.GameFinished(*result);
        ASSERT_EQ(game.CurrentRound(), ladder_.CurrentRound()) << trace_;
        if (bonusGame) {
            game.BonusGameContinueButtonPressed();
            return;
        }
        // Leaving the result screen starts the bonus game the round has earned.
        game.OfferDeclined();
        ASSERT_EQ(game.CurrentGameplayData()->IsBonusGame, ladder_.IsBonusGameDue()) << trace_;
    }

    FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::Ref<GameController> game_;
    SimulationLadder ladder_;
    std::shared_ptr<CharacterData> player_ = std::make_shared<CharacterData>();
    std::string trace_;
};

TEST_F(LadderAgainstGameControllerTest, RoundsBonusGamesAndRestartsFollowTheGame) {
    player_->Type = Data::CharacterType::Blue;
    // Each a whole ladder: bonus games after rounds 3 and 5, a loss and a draw back to round 1,
    // round 9 won and lost, both starting again.
    const char* ladders[] = {"WWWL", "WWWWWD", "WWWWWWWWW", "WWWWWWWWL", "WL", "D"};
    for (const char* outcomes : ladders) {
        for (const char* outcome = outcomes; *outcome != '\0'; ++outcome) {
            Play(*outcome);
            if (HasFatalFailure()) {
                return;
            }
        }
        EXPECT_TRUE(ladder_.IsAtStart()) << trace_;
        EXPECT_EQ(game_->CurrentRound(), 0) << trace_;
        trace_ += ' ';
    }
}

// --- the batter's dice ---------------------------------------------------------------------

TEST(SimulationBatterTest, NormalDrawsHaveTheirMeanAndSpread) {
    Platform::Random random(11);
    constexpr int Draws = 40000;
    double sum = 0.0;
    double squares = 0.0;
    int beyondTwoSd = 0;
    for (int draw = 0; draw < Draws; ++draw) {
        const double value = NormalDraw(random, 30.0, 60.0);
        sum += value;
        squares += value * value;
        beyondTwoSd += std::fabs(value - 30.0) > 120.0 ? 1 : 0;
    }
    const double mean = sum / Draws;
    EXPECT_NEAR(mean, 30.0, 1.5);
    EXPECT_NEAR(std::sqrt(squares / Draws - mean * mean), 60.0, 1.5);
    // 4.55% of a normal distribution lies beyond two standard deviations.
    EXPECT_NEAR(static_cast<double>(beyondTwoSd) / Draws, 0.0455, 0.005);
}

}  // namespace
}  // namespace Crashyard::Testing
