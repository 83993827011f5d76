/*
 * Plays whole matches at fixed seeds and checks the result against a second account of them, kept
 * from the balls' own events. PlayFullMatch drives a MatchWorld frame by frame and fills a
 * FullMatch; Score then applies the scoring rules to the recorded outcomes, and the test compares
 * the sums with the match's result, its score events and the broken windows. A second test replays
 * a seed to show that a match depends on nothing else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MatchFixture.h"

namespace Crashyard::Testing {

namespace {

// One ball's fate as its events told it.
struct Outcome {
    bool hit = false;
    bool perfect = false;
    bool trick = false;
    bool operator==(const Outcome&) const = default;
};

// Holds plain values and a shared result, so it stays valid after the world it was recorded in is
// gone.
struct FullMatch {
    std::vector<Outcome> player;
    std::vector<Outcome> bot;
    std::vector<int> playerScores;
    std::vector<int> botScores;
    int playerWindowsBroken = 0;
    int botWindowsBroken = 0;
    std::uint64_t finishFrame = 0;
    std::shared_ptr<const MatchData> result;
};

void Watch(Ball& ball, std::vector<Outcome>& outcomes) {
    // The slot is reserved when the ball is pitched, so outcomes stay in pitch order whichever
    // ball settles first. The handlers keep an index because a later push_back may move the
    // elements. A ball that reports nothing stays recorded as a miss.
    const std::size_t slot = outcomes.size();
    outcomes.push_back({});
    Ref<Ball> watched(&ball);
    ball.BattingSuccessful.Subscribe([&outcomes, slot](bool isPerfect, bool isTrickBall) {
        outcomes[slot] = {true, isPerfect, isTrickBall};
    });
    ball.BattingFailed.Subscribe([&outcomes, slot, watched] {
        outcomes[slot] = {false, false, watched && watched->IsTrickBall()};
    });
}

// A whole normal match against the round-5 bot of the Normal table. The player taps at a
// progress that cycles through good, perfect, early and late swings, and hits every other bomb.
FullMatch PlayFullMatch(std::uint64_t seed) {
    MatchWorld world(seed);
    FullMatch seen;
    Match& match = *world.match;
    match.PlayerScoreChanged.Subscribe([&seen](int score) { seen.playerScores.push_back(score); });
    match.BotScoreChanged.Subscribe([&seen](int score) { seen.botScores.push_back(score); });
    match.MatchFinished.Subscribe([&](const std::shared_ptr<const MatchData>& data) {
        seen.result = data;
        seen.finishFrame = world.engine.GetTime().frameCount;
    });

    // The two 0.97 entries in a row give a streak the chance to grow beyond 1, and -1 lets the
    // ball pass. Bombs use up a place in the cycle too, as the index counts each ball pitched to
    // the player.
    const std::vector<float> taps = {0.8f, 0.97f, 0.97f, 0.5f, -1.0f, 0.85f, 0.96f, 0.98f, 1.2f};
    const auto plan = [&taps](int ballIndex, const Ball& ball) {
        if (ball.IsTrickBall()) {
            return ballIndex % 2 == 0 ? 0.8f : -1.0f;
        }
        return taps[static_cast<std::size_t>(ballIndex) % taps.size()];
    };

    world.StartMatch(MatchWorld::MatchAgainst(BotChallengeData(5), 5));
    std::size_t playerBalls = 0;
    Ball* lastBotBall = nullptr;
    int botPitch = 0;
    // A match that does not finish leaves the loop after 5000 frames, about 83 s, with no result,
    // which the tests assert on.
    for (int frame = 0; frame < 5000 && !seen.result; ++frame) {
        // The UI's list grows by one for each pitch, so its size reveals a new ball even when the
        // pool hands out the same copy again.
        if (world.ui->playerBalls.size() > playerBalls) {
            Watch(*world.ui->playerBalls.back(), seen.player);
            playerBalls = world.ui->playerBalls.size();
        }
        // There is no such list for the bot. The pool may return the same address for the next
        // pitch, so the pitch number is compared as well; by the pointer alone a reused ball would
        // go unwatched.
        if (Ball* botBall = match.PitchedBotBall();
            botBall != nullptr && (botBall != lastBotBall || match.BallCount() != botPitch)) {
            Watch(*botBall, seen.bot);
            lastBotBall = botBall;
            botPitch = match.BallCount();
        }
        world.PlayFrame(plan);
    }
    // Windows are counted here because the building goes away with the world on return.
    for (const auto& window : world.building->PlayerWindows()) {
        seen.playerWindowsBroken += window->IsCrashed() ? 1 : 0;
    }
    for (const auto& window : world.building->BotWindows()) {
        seen.botWindowsBroken += window->IsCrashed() ? 1 : 0;
    }
    return seen;
}

struct Tally {
    int score = 0;
    int streak = 0;
    int normalWindows = 0;
    int perfectWindows = 0;
};

// The rules of scoring, applied to what the balls reported.
Tally Score(const std::vector<Outcome>& outcomes) {
    Tally tally;
    for (const Outcome& ball : outcomes) {
        if (ball.trick) {
            // A bomb that is hit costs 25, but the score stops at 0; one that passes costs
            // nothing. Neither touches the streak.
            tally.score = ball.hit ? std::max(tally.score - 25, 0) : tally.score;
        } else if (ball.hit && ball.perfect) {
            // The streak is raised before it is used, so three perfect hits in a row earn 50 + 100
            // + 150 = 300.
            ++tally.streak;
            ++tally.perfectWindows;
            tally.score += 50 * tally.streak;
        } else {
            // An ordinary hit ends the streak just as a miss does, so the final value is the run
            // still open at the end, not the longest one.
            tally.streak = 0;
            tally.normalWindows += ball.hit ? 1 : 0;
            tally.score += ball.hit ? 25 : 0;
        }
    }
    return tally;
}

}  // namespace

TEST(FullMatch, TheResultAgreesWithEverythingTheBallsAndTheMatchReported) {
    const FullMatch seen = PlayFullMatch(2024);
    ASSERT_TRUE(seen.result);
    const MatchData& data = *seen.result;

    // Ten pitches at most in 30 s, one every 3 s, each to both batters.
    EXPECT_GE(seen.player.size(), 8u);
    EXPECT_LE(seen.player.size(), 10u);
    EXPECT_EQ(seen.bot.size(), seen.player.size());

    const Tally player = Score(seen.player);
    EXPECT_EQ(data.PlayerScore, player.score);
    EXPECT_EQ(data.PlayerPerfectStreak, player.streak);
    EXPECT_EQ(data.NormalBrokenWindowCount, player.normalWindows);
    EXPECT_EQ(data.PerfectBrokenWindowCount, player.perfectWindows);
    EXPECT_EQ(seen.playerWindowsBroken, player.normalWindows + player.perfectWindows);
    // No event means that the score did not change from 0.
    EXPECT_EQ(seen.playerScores.empty() ? 0 : seen.playerScores.back(), data.PlayerScore);
    // Makes sure that the plan produced both kinds of hit; otherwise the comparisons above could
    // hold with nothing but zeros.
    EXPECT_GT(player.perfectWindows, 0);
    EXPECT_GT(player.normalWindows, 0);

    const Tally bot = Score(seen.bot);
    EXPECT_EQ(data.BotScore, bot.score);
    EXPECT_EQ(data.BotPerfectStreak, bot.streak);
    EXPECT_EQ(seen.botWindowsBroken, bot.normalWindows + bot.perfectWindows);
    EXPECT_EQ(seen.botScores.empty() ? 0 : seen.botScores.back(), data.BotScore);

    EXPECT_EQ(data.Round, 5);
    // A draw pays nothing, like a defeat.
    EXPECT_EQ(data.GainedCoin(), data.PlayerScore > data.BotScore ? 25 : 0);
    // 30 s of play after the count-in, and the last ball settled.
    EXPECT_GE(seen.finishFrame, 31u * 60u);
}

TEST(FullMatch, TheSameSeedPlaysTheSameMatch) {
    const FullMatch first = PlayFullMatch(77);
    const FullMatch second = PlayFullMatch(77);
    ASSERT_TRUE(first.result && second.result);
    EXPECT_EQ(first.player, second.player);
    EXPECT_EQ(first.bot, second.bot);
    EXPECT_EQ(first.playerScores, second.playerScores);
    EXPECT_EQ(first.botScores, second.botScores);
    EXPECT_EQ(first.finishFrame, second.finishFrame);
    EXPECT_EQ(first.result->PlayerScore, second.result->PlayerScore);
    EXPECT_EQ(first.result->BotScore, second.result->BotScore);

    const FullMatch other = PlayFullMatch(78);
    // One difference in any of the three is enough. Without this check the test would also pass if
    // the seed had no effect.
    EXPECT_TRUE(other.bot != first.bot || other.player != first.player ||
                other.finishFrame != first.finishFrame);
}

}  // namespace Crashyard::Testing
