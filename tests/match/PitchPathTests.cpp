#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MatchScene.h"
#include "common/FreshInstall.h"
#include "match/Ball.h"
#include "match/BotChallengeData.h"
#include "match/Building.h"
#include "match/Character.h"
#include "match/CharacterData.h"
#include "match/GameplayData.h"
#include "match/Match.h"
#include "match/Pitcher.h"
#include "match/Window.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace Crashyard {

namespace {

using Platform::Ref;
using Platform::SceneObject;
using Platform::Vec3;

// The real match scene, stepped on a fixed step of its own.
class RealMatchScene {
public:
    explicit RealMatchScene(float step) {
        engine_ = std::make_unique<Platform::Engine>(Platform::EngineOptions{5, step});
        engine_->Scenes().Register("Match", Platform::SceneRecipe{[this](Platform::Engine& engine,
                                                                         Platform::Scene& scene) {
                                       match = Ref<Match>(&BuildMatchScene(engine, scene));
                                   }});
        engine_->Scenes().LoadMainScene("Match");
    }

    Platform::Engine& Engine() { return *engine_; }

    // A match of the first round, or a bonus game; `botHits` in tenths, so 0 never swings and
    // 10 hits every ball perfectly.
    void SetUpMatch(bool bonusGame, std::int32_t botHits) {
        auto gameplay = std::make_shared<GameplayData>();
        gameplay->PlayerData = std::make_shared<CharacterData>();
        gameplay->PlayerData->Name = "Player";
        gameplay->PlayerData->Type = Data::CharacterType::Blue;
        gameplay->Round = 1;
        gameplay->IsBonusGame = bonusGame;
        if (!bonusGame) {
            gameplay->BotData = std::make_shared<CharacterData>(
                CharacterData::GetRandomBotData(gameplay->PlayerData->Type));
            auto bot = std::make_shared<BotChallengeData>();
            bot->HitPercentage = botHits;
            bot->PerfectPercentage = botHits;
            gameplay->BotChallengeData = bot;
        }
        match->InitializeMatch(gameplay);
    }

    Ref<Match> match;

private:
    Testing::FreshInstall freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
};

// One ball of a pitch as it went, in seconds from the pitch call.
struct Flight {
    float atBat = -1.0f;
    float bombShown = -1.0f;
    float pathEnded = -1.0f;
    float inHitWindow = 0.0f;
    float inPerfectWindow = 0.0f;
    // The depth only falls along a pitch, so the progress never goes back.
    float latestProgress = 0.0f;
    bool progressOnlyGrows = true;
    // From the bat to the farthest window of its side, straight at the window speed.
    float farthestWindowFlight = 0.0f;

    // A hit at the last moment that the window allows, sent to the farthest window.
    float SettledAfterLatestHit() const { return atBat + farthestWindowFlight; }
};

// The ball pitched to one batter, and the windows of that batter's side.
struct Lane {
    Ref<Ball> ball;
    Ref<Character> batter;
    const std::vector<Ref<Window>>* windows = nullptr;
    bool toPlayer = false;
};

class PitchPaths : public ::testing::Test {
protected:
    // Fine enough to time a perfect window to the millisecond.
    static constexpr float Step = 1.0f / 1000.0f;

    RealMatchScene scene{Step};

    static Pitcher* PitcherAt(const Ref<SceneObject>& spot) {
        return spot ? spot->GetBehaviourInChildren<Pitcher>() : nullptr;
    }

    static float FarthestWindowFlight(const Lane& lane) {
        const Vec3 bat = lane.batter->BatHitPointTransform()->Position();
        float farthest = 0.0f;
        for (const Ref<Window>& window : *lane.windows) {
            farthest = std::max(farthest, Platform::Distance(window->Object().Position(), bat));
        }
        return farthest / Ball::WindowFlyTravelSpeed;
    }

    // Pitches `path` from the scene's own pitchers as the match does (the player's pitcher,
    // then the bot's; or the gun), lets every ball go, and follows each to its path's end.
    std::vector<Flight> Pitch(const PathInfo& path, bool bonusGame) {
        scene.SetUpMatch(bonusGame, 0);
        Match& match = *scene.match;
        std::vector<Pitcher*> pitchers;
        if (bonusGame) {
            pitchers = {PitcherAt(match.bonusGameGunSpot)};
        } else {
            pitchers = {PitcherAt(match.playerPitcherSpot), PitcherAt(match.botPitcherSpot)};
        }
        for (Pitcher* pitcher : pitchers) {
            if (pitcher == nullptr) {
                ADD_FAILURE() << "The scene places no pitcher";
                return {};
            }
            pitcher->PitchBall(path, path.IsTrickBall);
        }
        std::vector<Lane> lanes;
        lanes.push_back({Ref<Ball>(match.PitchedPlayerBall()),
                         Ref<Character>(match.PlayerBatterCharacter()),
                         &match.building->PlayerWindows(), true});
        if (!bonusGame) {
            lanes.push_back({Ref<Ball>(match.PitchedBotBall()),
                             Ref<Character>(match.BotBatterCharacter()),
                             &match.building->BotWindows(), false});
        }
        std::vector<Flight> flights(lanes.size());
        for (std::size_t i = 0; i < lanes.size(); ++i) {
            flights[i].farthestWindowFlight = FarthestWindowFlight(lanes[i]);
        }
        for (int frame = 1; frame <= 10000; ++frame) {
            scene.Engine().StepFixed();
            const float now = static_cast<float>(frame) * Step;
            bool inPlay = false;
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                inPlay = Follow(lanes[i], now, flights[i]) || inPlay;
            }
            if (!inPlay) {
                break;
            }
        }
        return flights;
    }

    // Notes what the ball of `lane` did in the frame that ended at `now`; false once it is
    // settled.
    bool Follow(const Lane& lane, float now, Flight& flight) {
        const Match& match = *scene.match;
        const Ball* pitched = lane.toPlayer ? match.PitchedPlayerBall() : match.PitchedBotBall();
        if (pitched == nullptr) {
            if (flight.pathEnded < 0.0f) {
                flight.pathEnded = now;
            }
            return false;
        }
        const Ball& ball = *lane.ball;
        if (!ball.IsFlyingToBatter()) {
            return true;
        }
        if (flight.atBat < 0.0f && ball.CurrentBallProgressToHitPoint() >= 1.0f) {
            flight.atBat = now;
        }
        if (flight.bombShown < 0.0f && ball.bombObject && ball.bombObject->ActiveSelf()) {
            flight.bombShown = now;
        }
        const float progress = ball.CurrentBallProgressToHitPoint();
        flight.progressOnlyGrows = flight.progressOnlyGrows && progress >= flight.latestProgress;
        flight.latestProgress = progress;
        flight.inHitWindow += ball.IsBallInHittableArea() ? Step : 0.0f;
        flight.inPerfectWindow += ball.IsBallInPerfectArea() ? Step : 0.0f;
        return true;
    }
};

// Plays whole matches on the game's own step: the player either lets every ball go or hits
// every ball in its perfect window, and the bot does the same.
class MatchCadence : public ::testing::Test {
protected:
    RealMatchScene scene{Platform::EngineOptions{}.fixedStep};

    std::int32_t PlayAndCountPitches(bool bonusGame, bool hitEverything) {
        Match& match = *scene.match;
        match.RemoveEndCharacter();
        scene.SetUpMatch(bonusGame, hitEverything ? 10 : 0);
        match.StartMatch();
        int swungAt = 0;
        for (int frame = 0; frame < 60 * 60 && !match.IsMatchFinished(); ++frame) {
            const Ball* ball = match.PitchedPlayerBall();
            if (hitEverything && ball != nullptr && ball->IsBallInPerfectArea() &&
                swungAt != match.BallCount()) {
                scene.Engine().Input().AddPress(scene.Engine().GetTime().unscaledTime);
                swungAt = match.BallCount();
            }
            scene.Engine().StepFixed();
        }
        EXPECT_TRUE(match.IsMatchFinished());
        if (bonusGame && hitEverything) {
            // The gun shoots no bombs: every hit breaks a window.
            const MatchData& data = *match.MatchData();
            EXPECT_EQ(data.NormalBrokenWindowCount + data.PerfectBrokenWindowCount,
                      match.BallCount());
        }
        return match.BallCount();
    }
};

}  // namespace

TEST_F(PitchPaths, EveryPathGivesAPersonTimeToHitAndToHitPerfectlyAndSettlesBeforeTheNextPitch) {
    const Match& match = *scene.match;
    for (const bool bonusGame : {false, true}) {
        const std::vector<PathInfo> paths =
            bonusGame ? match.bonusGameBallPaths : match.pitcherBallPaths;
        // The match looks for its next pitch once a frame, and the gun lets go a frame after
        // the call, which the fine step shortens: a frame of the game's own step is kept spare.
        const float dueBy =
            (bonusGame ? match.bonusGameBallSpawnInterval : match.ballSpawnInterval) -
            Platform::EngineOptions{}.fixedStep;
        ASSERT_FALSE(paths.empty());
        for (std::size_t index = 0; index < paths.size(); ++index) {
            const std::vector<Flight> flights = Pitch(paths[index], bonusGame);
            ASSERT_FALSE(flights.empty());
            for (std::size_t side = 0; side < flights.size(); ++side) {
                const Flight& flight = flights[side];
                SCOPED_TRACE((bonusGame ? "gun path " : "pitcher path ") + std::to_string(index) +
                             (side == 0 ? ", to the player" : ", to the bot"));
                ASSERT_GE(flight.atBat, 0.0f) << "never reached the bat";
                EXPECT_TRUE(flight.progressOnlyGrows);
                EXPECT_GE(flight.inHitWindow, 0.250f);
                EXPECT_GE(flight.inPerfectWindow, 0.050f);
                EXPECT_LT(flight.pathEnded, dueBy);
                EXPECT_LT(flight.SettledAfterLatestHit(), dueBy);
                if (paths[index].IsTrickBall) {
                    ASSERT_GE(flight.bombShown, 0.0f);
                    EXPECT_GE(flight.atBat - flight.bombShown, 0.4f);
                }
            }
        }
    }
}

TEST_F(MatchCadence, TenPitchesInAMatchAndTwentyShotsInABonusGameWhetherBallsAreHitOrNot) {
    EXPECT_EQ(PlayAndCountPitches(false, false), 10);
    EXPECT_EQ(PlayAndCountPitches(false, true), 10);
    EXPECT_EQ(PlayAndCountPitches(true, false), 20);
    EXPECT_EQ(PlayAndCountPitches(true, true), 20);
}

}  // namespace Crashyard
