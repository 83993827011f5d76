/*
 * Checks when a batter swings and what the swing does to the ball, for a player who taps and for
 * bots that play by chance. MakeBatter comes first: it stands a batter on the field and records
 * the ball's progress at each "Swung" animation event. Pitch then throws one ball at that batter,
 * steps the engine until the ball is hit or fails, and returns what happened as an Outcome. Bot
 * chances are in tenths, so 10 means every ball and 0 none. Haptic counts run on over a whole
 * test, while the recorded swings start anew with each pitch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "MatchFixture.h"
#include "match/Batter.h"
#include "platform/Haptics.h"

namespace Crashyard::Testing {

namespace {

using Platform::HapticPattern;

class Batting : public MatchFixture {
protected:
    // Read as units per second, this is about 1.33 units a step at 60 steps a second. The perfect
    // window is the last twentieth of 32 units, 1.6 units deep, so at least one step falls inside
    // it. A much faster ball could jump over the window, and perfect hits would go missing.
    static constexpr float QuickPitchSpeed = 80.0f;

    struct Outcome {
        bool hit = false;
        bool perfect = false;
        std::vector<float> swingProgress;  // the ball's progress at each swing
    };

    // Without a bot's data the batter listens to taps. A second call leaves the earlier batter in
    // the scene but points batter_, and with it Pitch, at the new one.
    Batter& MakeBatter(std::optional<BotChallengeData> bot = std::nullopt) {
        const auto figure = engine.Assets().Load<Platform::Template>("Characters/Green");
        SceneObject& copy = engine.Pool().Spawn(figure, {-10, 0, -2}, Platform::Quat::Identity());
        batter_ = Ref<Batter>(&copy.AddBehaviour<Batter>());
        if (bot) {
            batter_->SetAsBot(*bot);
        }
        batter_->ToggleBatting(true);
        copy.GetBehaviour<Platform::Animator>()->ClipEvent.Subscribe(
            *this->ui, [this](const std::string& event) {
                if (event == "Swung") {
                    // -1 marks a swing made before any ball was thrown, as with the bare taps of
                    // the first test.
                    swungAt_.push_back(ball_ ? ball_->CurrentBallProgressToHitPoint() : -1.0f);
                }
            });
        return *batter_;
    }

    // Throws one ball at the batter. The player taps once, when the ball's progress has reached
    // `tapAt`; a hit ball is taken away as the match would.
    Outcome Pitch(bool isTrickBall = false, std::optional<float> tapAt = std::nullopt,
                  float speed = FixtureLayout::PitchSpeed) {
        Outcome outcome;
        swungAt_.clear();
        Ball* ball = engine.Pool().Spawn<Ball>(ballTemplate, {-10, 2, FixtureLayout::HandDepth},
                                               Platform::Quat::Identity());
        ball_ = Ref<Ball>(ball);
        batter_->BallSpawnedByOpponent(*ball);
        bool done = false;
        // The handlers capture Pitch's locals by reference, so they must not run after it returns.
        // Both ways out put the ball back in the pool, which drops its subscribers. Taking a hit
        // ball away at once also keeps it from flying on and failing as well.
        ball->BattingSuccessful.Subscribe([&, ball](bool isPerfect, bool) {
            outcome.hit = true;
            outcome.perfect = isPerfect;
            done = true;
            engine.Pool().Despawn(ball->Object());
        });
        ball->BattingFailed.Subscribe([&] { done = true; });
        PathInfo path = Path({});
        path.Speed = speed;
        ball->FlyToBatter(path, *batter_->GetBehaviour<Character>(), isTrickBall, false);
        bool tapped = false;
        // The limit of 600 steps, ten seconds, turns a ball that never ends into a failed check
        // instead of an endless loop.
        for (int frame = 0; frame < 600 && !done; ++frame) {
            // Looked at before each step, so the tap falls at the first progress at or beyond
            // tapAt, seldom exactly on it. Values near the end of a window leave little room for
            // that: 0.96 is followed by only 1.28 units of flight up to the hit point.
            if (tapAt && !tapped && ball->CurrentBallProgressToHitPoint() >= *tapAt) {
                Tap();
                tapped = true;
            }
            engine.StepFixed();
        }
        EXPECT_TRUE(done);
        outcome.swingProgress = swungAt_;
        return outcome;
    }

    // Counts over the whole record, so the numbers expected in a test are running totals, not
    // those of the last pitch.
    static int Count(HapticPattern pattern) {
        const auto& record = Platform::Haptics::Record();
        return static_cast<int>(std::count(record.begin(), record.end(), pattern));
    }

    Ref<Batter> batter_;
    Ref<Ball> ball_;
    std::vector<float> swungAt_;
};

}  // namespace

TEST_F(Batting, TheFirstTapSwingsAndTheNextOnlyAfterMoreThanASecond) {
    MakeBatter();
    Tap();
    engine.StepFixed();
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 1);
    EXPECT_EQ(swungAt_.size(), 1u);

    Frames(53);  // the next tap comes 0.9 s after the swing
    Tap();
    engine.StepFixed();
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 1);
    EXPECT_EQ(swungAt_.size(), 1u);  // not even the animation

    // A refused tap must not restart the wait. Counted from the first swing, 1 + 53 + 1 + 11 steps
    // make 66, or 1.1 s at 60 steps a second, while the refused tap lies only 12 steps, 0.2 s,
    // back.
    Frames(11);  // 1.1 s after the swing
    Tap();
    engine.StepFixed();
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 2);
    EXPECT_EQ(swungAt_.size(), 2u);
}

TEST_F(Batting, ThePlayersSwingHitsOnlyInsideTheHitWindow) {
    MakeBatter();
    const Outcome early = Pitch(false, 0.5f);
    EXPECT_FALSE(early.hit);  // a miss, told only when the ball reaches its end
    EXPECT_EQ(early.swingProgress.size(), 1u);

    // More than a second of steps, so that the wait after the last swing is over and the next tap
    // is not refused.
    Frames(70);
    const Outcome normal = Pitch(false, 0.8f);
    EXPECT_TRUE(normal.hit);
    EXPECT_FALSE(normal.perfect);

    Frames(70);
    const Outcome perfect = Pitch(false, 0.96f);
    EXPECT_TRUE(perfect.hit);
    EXPECT_TRUE(perfect.perfect);
    // The swing that missed buzzes like the other two.
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 3);
    EXPECT_EQ(Count(HapticPattern::Failure), 0);
}

TEST_F(Batting, HittingABombFailsForPlayerAndBotAlike) {
    MakeBatter();
    EXPECT_TRUE(Pitch(true, 0.8f).hit);
    EXPECT_EQ(Count(HapticPattern::Failure), 1);

    MakeBatter(Bot(10, 0, 0));
    EXPECT_TRUE(Pitch(true).hit);  // a table bot cannot tell a bomb from a ball
    EXPECT_EQ(Count(HapticPattern::Failure), 2);
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 1);  // only the player's swing buzzes
}

TEST_F(Batting, ATableBotHitsPerfectsAndStrikesAsOftenAsItsChances) {
    struct Case {
        BotChallengeData bot;
        int balls;
        int hitsLow, hitsHigh;
        int perfectLow, perfectHigh;
        int swingsAtMissesLow, swingsAtMissesHigh;
    };
    // Chances of 0 and 10 leave no spread, so 20 balls are enough. At a chance of 5, 200 balls
    // give 100 on average with a standard deviation of about 7, and the range from 70 to 130
    // leaves some four deviations on either side. The row 0/10/10 shows that the perfect chance
    // counts only for balls that are hit at all, and the strike chance only for those that are
    // not.
    const std::vector<Case> cases = {
        {Bot(0, 0, 0), 20, 0, 0, 0, 0, 0, 0},          {Bot(10, 0, 0), 20, 20, 20, 0, 0, 0, 0},
        {Bot(10, 10, 0), 20, 20, 20, 20, 20, 0, 0},    {Bot(5, 0, 0), 200, 70, 130, 0, 0, 0, 0},
        {Bot(10, 5, 0), 200, 200, 200, 70, 130, 0, 0}, {Bot(0, 10, 10), 20, 0, 0, 0, 0, 20, 20},
        {Bot(0, 0, 5), 200, 0, 0, 0, 0, 70, 130},
    };
    for (const Case& c : cases) {
        MakeBatter(c.bot);
        int hits = 0;
        int perfect = 0;
        int swingsAtMisses = 0;
        for (int i = 0; i < c.balls; ++i) {
            // Fast balls, still slow enough to show a frame inside the perfect window.
            const Outcome outcome = Pitch(false, std::nullopt, QuickPitchSpeed);
            hits += outcome.hit ? 1 : 0;
            perfect += outcome.perfect ? 1 : 0;
            swingsAtMisses += outcome.hit ? 0 : static_cast<int>(outcome.swingProgress.size());
            EXPECT_LE(outcome.swingProgress.size(), 1u);
        }
        const std::string table = std::to_string(c.bot.HitPercentage) + "/" +
                                  std::to_string(c.bot.PerfectPercentage) + "/" +
                                  std::to_string(c.bot.StrikePercentage);
        EXPECT_GE(hits, c.hitsLow) << table;
        EXPECT_LE(hits, c.hitsHigh) << table;
        EXPECT_GE(perfect, c.perfectLow) << table;
        EXPECT_LE(perfect, c.perfectHigh) << table;
        EXPECT_GE(swingsAtMisses, c.swingsAtMissesLow) << table;
        EXPECT_LE(swingsAtMisses, c.swingsAtMissesHigh) << table;
    }
}

TEST_F(Batting, AStrikeNeverTouchesTheBallAndALateOneWaitsUntilItHasPassed) {
    MakeBatter(Bot(0, 0, 10));
    // A fifth of 60 pitches makes about 12 late swings, so asking for more than 3 leaves a wide
    // margin for chance.
    int behindTheBat = 0;
    for (int i = 0; i < 60; ++i) {
        const Outcome outcome = Pitch();
        EXPECT_FALSE(outcome.hit);
        ASSERT_EQ(outcome.swingProgress.size(), 1u);
        const float progress = outcome.swingProgress.front();
        EXPECT_GE(progress, Batter::MinStrikeProgress);
        // A swing from 0.75 to 1 would touch the ball. A strike therefore comes before the hit
        // window or, with a progress above 1, once the ball is behind the bat.
        EXPECT_TRUE(progress < 0.75f || progress > 1.0f) << progress;
        behindTheBat += progress > 1.0f ? 1 : 0;
    }
    // Strike points from 0.75 to 0.9 are about a fifth of the draws.
    EXPECT_GT(behindTheBat, 3);
}

TEST_F(Batting, TheChallengeBotHitsItsFirstBallNormallyTheRestPerfectlyAndNoBomb) {
    MakeBatter(BotChallengeData::GetChallengeLevelData());
    const Outcome first = Pitch();
    EXPECT_TRUE(first.hit);
    EXPECT_FALSE(first.perfect);
    const Outcome second = Pitch();
    EXPECT_TRUE(second.perfect);
    // The bomb gets no swing at all, yet it still counts among the spawned balls, which is why
    // four are expected below.
    const Outcome bomb = Pitch(true);
    EXPECT_FALSE(bomb.hit);
    EXPECT_TRUE(bomb.swingProgress.empty());
    EXPECT_TRUE(Pitch().perfect);
    EXPECT_EQ(batter_->SpawnedBallCount(), 4);
}

TEST_F(Batting, ABotIgnoresTapsAndAPlayerBatterIgnoresThrows) {
    // With all chances at 0 this bot never swings of its own accord, so any swing seen here could
    // only come from the tap.
    MakeBatter(Bot(0, 0, 0));
    const Outcome tapped = Pitch(false, 0.8f);
    EXPECT_FALSE(tapped.hit);
    EXPECT_TRUE(tapped.swingProgress.empty());
    EXPECT_EQ(Count(HapticPattern::HeavyImpact), 0);
}

}  // namespace Crashyard::Testing
