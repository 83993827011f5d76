/*
 * Plays the match with the game's own templates, to show that they are wired the way the match
 * logic expects. The RealMatch fixture loads a scene built by BuildMatchScene and keeps a
 * reference to its Match; tests then start a game, step the engine and feed it presses as a player
 * would. They look at the templates' parts, at the result of a whole match and of a bonus game,
 * and at where the bat is when a hit counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MatchContent.h"
#include "app/MatchScene.h"
#include "app/art/CharacterSkeleton.h"
#include "common/FreshInstall.h"
#include "flow/ResourcesController.h"
#include "match/Ball.h"
#include "match/BotChallengeData.h"
#include "match/Building.h"
#include "match/Character.h"
#include "match/CharacterAnimation.h"
#include "match/GameplayData.h"
#include "match/Match.h"
#include "match/Window.h"
#include "platform/Engine.h"
#include "platform/PathFollower.h"
#include "platform/SceneManager.h"

namespace Crashyard {

namespace {

using Platform::Ref;
using Platform::SceneObject;

// The match scene with the game's own templates, as the main scene holds it.
class RealMatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The 5 seeds the engine's random numbers, so bots and paths repeat from run to run.
        engine_ = std::make_unique<Platform::Engine>(Platform::EngineOptions{5});
        // The recipe is where `match` gets its value. Tests use it straight after SetUp, so the
        // scene has to be built by the time LoadMainScene returns.
        engine_->Scenes().Register("Match", Platform::SceneRecipe{[this](Platform::Engine& engine,
                                                                         Platform::Scene& scene) {
                                       match = Ref<Match>(&BuildMatchScene(engine, scene));
                                   }});
        engine_->Scenes().LoadMainScene("Match");
    }

    Platform::Engine& Engine() { return *engine_; }

    std::shared_ptr<GameplayData> NewGameplay(bool bonusGame) {
        auto gameplay = std::make_shared<GameplayData>();
        gameplay->PlayerData = std::make_shared<CharacterData>();
        gameplay->PlayerData->Name = "Player";
        gameplay->PlayerData->Type = Data::CharacterType::Skeleton;
        gameplay->Round = 5;
        gameplay->IsBonusGame = bonusGame;
        if (!bonusGame) {
            // The bot is drawn with the player's skin excluded, so the two can be told apart. A
            // bonus game gets neither of the bot's records.
            gameplay->BotData = std::make_shared<CharacterData>(
                CharacterData::GetRandomBotData(gameplay->PlayerData->Type));
            gameplay->BotChallengeData = std::make_shared<BotChallengeData>(8);
        }
        return gameplay;
    }

    // Plays to the end, tapping each ball that is no bomb when it is nearly at the bat.
    std::shared_ptr<const MatchData> Play(bool bonusGame, float& lowestStartProgress) {
        std::shared_ptr<const MatchData> result;
        // Subscribed before the match starts; the handler fills a local, and the loop below ends
        // once it is set.
        match->MatchFinished.Subscribe(
            [&result](const std::shared_ptr<const MatchData>& data) { result = data; });
        match->InitializeMatch(NewGameplay(bonusGame));
        match->StartMatch();
        // Progress is 1 at the hit point, so any ball seen earlier in its flight lowers this
        // value.
        lowestStartProgress = 1.0f;
        int tappedPitch = 0;
        for (int frame = 0; frame < 4000 && !result; ++frame) {
            if (Ball* ball = match->PitchedPlayerBall(); ball && ball->IsFlyingToBatter()) {
                // Sampled on each frame of flight, so the lowest value is from the first frame on
                // which a thrown ball was seen.
                lowestStartProgress =
                    std::min(lowestStartProgress, ball->CurrentBallProgressToHitPoint());
                // A ball stays past 0.9 for more than one frame; remembering the pitch number
                // keeps it to one press per ball.
                if (!ball->IsTrickBall() && tappedPitch != match->BallCount() &&
                    ball->CurrentBallProgressToHitPoint() >= 0.9f) {
                    // The press goes in before the step, which is the frame that will judge it.
                    Engine().Input().AddPress(Engine().GetTime().unscaledTime);
                    tappedPitch = match->BallCount();
                }
            }
            Engine().StepFixed();
        }
        return result;
    }

    Ref<Match> match;

private:
    // Declared before the engine, so it is set up first and torn down last; the engine lives
    // entirely within the fresh install.
    Testing::FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace

TEST_F(RealMatch, EverySkinAndBatHasATemplateWiredForTheMatch) {
    const auto resources = ResourcesController::Instance();
    for (int skin = Data::FirstCharacterType; skin <= Data::LastCharacterType; ++skin) {
        const auto type = static_cast<Data::CharacterType>(skin);
        const Platform::TemplatePtr figure = resources->GetCharacterObject(type);
        ASSERT_TRUE(figure) << Data::ToString(type);
        // The parts and references are looked at on a spawned copy, since that is what the match
        // will use.
        SceneObject& copy = Engine().Pool().Spawn(figure);
        const Character* character = copy.GetBehaviour<Character>();
        ASSERT_NE(character, nullptr) << Data::ToString(type);
        EXPECT_NE(character->HandTransform(), nullptr);
        EXPECT_NE(character->BatHitPointTransform(), nullptr);
        EXPECT_NE(character->BallEndPointTransform(), nullptr);
        EXPECT_NE(character->BatObject(), nullptr);
        EXPECT_TRUE(character->crownObject);
        EXPECT_NE(character->CharacterAnimation(), nullptr);
        EXPECT_FALSE(character->IsBonusGameGun());
        Engine().Pool().Despawn(copy);
    }
    for (int bat = Data::FirstBatType; bat <= Data::LastBatType; ++bat) {
        EXPECT_TRUE(resources->GetBatObject(static_cast<Data::BatType>(bat))) << bat;
    }
    // Asserted, not just expected, because the next line spawns from it.
    ASSERT_TRUE(match->ballTemplate);
    SceneObject& ball = Engine().Pool().Spawn(match->ballTemplate);
    ASSERT_NE(ball.GetBehaviour<Ball>(), nullptr);
    EXPECT_NE(ball.GetBehaviour<Platform::PathFollower>(), nullptr);
    EXPECT_TRUE(ball.GetBehaviour<Ball>()->PitchTrail);
    EXPECT_TRUE(ball.GetBehaviour<Ball>()->bombObject);
    ASSERT_TRUE(match->bonusGameGunTemplate);
    SceneObject& gun = Engine().Pool().Spawn(match->bonusGameGunTemplate);
    EXPECT_TRUE(gun.GetBehaviour<Character>()->IsBonusGameGun());
}

TEST_F(RealMatch, AWholeMatchIsPlayedAndBreaksWindowsOnBothSides) {
    float lowestStartProgress = 1.0f;
    const auto data = Play(false, lowestStartProgress);
    ASSERT_TRUE(data);
    // Every pitch comes from deeper than the bat: progress starts near 0.
    EXPECT_LT(lowestStartProgress, 0.1f);
    // A negative value would mean that a ball starts behind the point from which progress is
    // measured.
    EXPECT_GE(lowestStartProgress, 0.0f);
    EXPECT_GT(data->PlayerScore, 0);
    EXPECT_GT(data->NormalBrokenWindowCount + data->PerfectBrokenWindowCount, 3);
    int botWindows = 0;
    for (const auto& window : match->building->BotWindows()) {
        botWindows += window->IsCrashed() ? 1 : 0;
    }
    EXPECT_GT(botWindows, 0);
    EXPECT_NE(match->PlayerEndObject(), nullptr);
}

TEST_F(RealMatch, ABonusGameShootsFromTheGunAndCountsCoins) {
    float lowestStartProgress = 1.0f;
    const auto data = Play(true, lowestStartProgress);
    ASSERT_TRUE(data);
    EXPECT_GT(data->GainedCoin(), 0);
    // The text in the scene and the result must agree, so the last coins have to reach both.
    EXPECT_EQ(match->CoinText->Text(), std::to_string(data->GainedCoin()));
    EXPECT_EQ(data->BotScore, 0);
    EXPECT_TRUE(match->Firework->ActiveSelf());
}

TEST_F(RealMatch, TheBatMeetsTheBallOnTheFrameTheHitCounts) {
    // Early, in the middle and late in the window: the bat is at the ball when the hit counts,
    // not a wind-up later.
    for (const float progress : {0.78f, 0.9f, 0.99f}) {
        // The same Match object is used for all three passes, so each ends with StopMatch before
        // the next one initializes it again.
        match->InitializeMatch(NewGameplay(false));
        match->StartMatch();
        Ball* ball = nullptr;
        ASSERT_TRUE([&] {
            // The step is in the loop's increment, so it is skipped when the ball is found: time
            // stands at the frame on which the ball was first seen flying.
            for (int frame = 0; frame < 2000; ++frame, Engine().StepFixed()) {
                ball = match->PitchedPlayerBall();
                if (ball != nullptr && ball->IsFlyingToBatter()) {
                    return true;
                }
            }
            return false;
        }());
        // Asks the ball when it will reach this progress, so the tap can be planned ahead in game
        // time.
        const double tapAt = ball->GameTimeAtProgress(progress).value_or(0.0);
        bool hit = false;
        ball->BattingSuccessful.Subscribe([&hit](bool, bool) { hit = true; });
        // Gives the hit half a second after the planned tap. The loop ends with the step in which
        // the hit counts, so the bat's pose below is the one of that frame.
        while (!hit && Engine().GetTime().gameTime < tapAt + 0.5) {
            // The press is queued before the step that contains it and carries its exact time.
            // With steps of 1/60 s, game time 10.000 and a tap at 10.010, it goes in now, since
            // 10.010 is below 10.0167, and is not rounded to a frame.
            if (tapAt <= Engine().GetTime().gameTime + Engine().FixedStep()) {
                Engine().Input().AddPress(Engine().UnscaledTimeAt(tapAt));
            }
            Engine().StepFixed();
        }
        ASSERT_TRUE(hit) << progress;
        const Character* batter = match->PlayerBatterCharacter();
        ASSERT_NE(batter, nullptr);
        const SceneObject* bat = batter->BatObject();
        // The sweet spot is given in the bat's own space; transforming it takes in the pose of the
        // arm and the bat's scale.
        const Platform::Vec3 sweetSpot = bat->TransformPoint({0, Art::BatSweetSpot, 0});
        const Platform::Vec3 hitPoint = batter->BatHitPointTransform()->Position();
        // Within a frame of swing either side of the contact.
        EXPECT_LT(Platform::Length(sweetSpot - hitPoint), 1.5f) << progress;
        match->StopMatch();
    }
}

}  // namespace Crashyard
