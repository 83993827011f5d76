/*
 * Plays whole matches frame by frame through MatchFixture and checks the scores, clock, events,
 * characters and pooled objects that result. A test usually serves remote settings first, then
 * starts a match, then drives frames with a tap plan until the match reports its end. HitPlan
 * supplies those taps by turning each ball into a chosen hit, so that a score can be predicted
 * exactly. Settings have to be served before the match is set up, because its length is fixed from
 * them at that point. What the match tells its listeners is collected in the fixture's ui object
 * and in the score lists of Matches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "match/Batter.h"
#include "match/Pitcher.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceSettings.h"
#include "services/CloudServicesHelper.h"

namespace Crashyard::Testing {

namespace {

// Taps that play a chosen hit on each ball that is no trick ball, counted in order.
class HitPlan {
public:
    // In these tests a tap at 0.8 scores as a normal hit, one at 0.96 as a perfect hit and one at
    // 0.3 as a miss. A negative value leaves the ball alone.
    static constexpr float Normal = 0.8f;
    static constexpr float Perfect = 0.96f;
    static constexpr float Pass = -1.0f;

    // The list covers the first ordinary balls in order, and `later` answers for those after it.
    // With the defaults, trick balls and balls beyond the list are let by.
    HitPlan(std::vector<float> normalBalls, float trickBalls = Pass, float later = Pass)
        : normalBalls_(std::move(normalBalls)), trickBalls_(trickBalls), later_(later) {}

    // May be asked about the same ball on many frames and gives the same answer each time. Trick
    // balls return before the counting, so they use up no entry: if ball 2 of 1, 2, 3 is a trick
    // ball, balls 1 and 3 take entries 0 and 1.
    float operator()(int ballIndex, const Ball& ball) {
        if (ball.IsTrickBall()) {
            return trickBalls_;
        }
        // try_emplace keeps the ordinal a ball already has; the counter moves on only when the
        // ball is new.
        auto [it, added] = ordinals_.try_emplace(ballIndex, next_);
        next_ += added ? 1 : 0;
        const auto ordinal = static_cast<std::size_t>(it->second);
        return ordinal < normalBalls_.size() ? normalBalls_[ordinal] : later_;
    }

private:
    std::vector<float> normalBalls_;
    float trickBalls_;
    float later_;
    // Ball index to its place among the ordinary balls. This state has to last across frames,
    // which is why tests hand the plan over with std::ref and not as a copy.
    std::map<int, int> ordinals_;
    int next_ = 0;
};

// The remote settings serve `settings` (key -> value) from the next set-up on; the match's
// clock runs on the lengths they serve.

class Matches : public MatchFixture {
protected:
    // Call it before the match starts, or the first score changes are missed. The lists hold each
    // reported total, not the points added.
    void WatchScores() {
        match->PlayerScoreChanged.Subscribe(*ui,
                                            [this](int score) { playerScores.push_back(score); });
        match->BotScoreChanged.Subscribe(*ui, [this](int score) { botScores.push_back(score); });
    }

    std::vector<int> playerScores;
    std::vector<int> botScores;
};

// Pitches come one after another as fast as the balls allow, to count many of them.
class QuickPitches : public MatchFixture {
protected:
    QuickPitches() : MatchFixture(99, 0.0f) {}
};

}  // namespace

TEST_F(Matches, SetUpPlacesTheFourCharactersAndFillsTheRecord) {
    // The bat is chosen before set-up, since set-up is what puts it in the batter's hands.
    DataUtility::Instance()->PlayerData.SelectedBat = static_cast<int>(Data::BatType::Golden);
    auto gameplay = MatchAgainst(Bot(3, 2, 8), 4);
    match->InitializeMatch(gameplay);

    const auto data = match->MatchData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Round, 4);
    EXPECT_FALSE(data->IsBonusGame);
    EXPECT_FALSE(data->IsChallengeGame);
    EXPECT_EQ(data->PlayerName, "Tester");
    EXPECT_EQ(data->PlayerColor, (Platform::ColorRgba{0, 0, 1, 1}));
    EXPECT_EQ(data->BotName, "Rival");
    EXPECT_EQ(data->BotColor, (Platform::ColorRgba{1, 0, 0, 1}));
    EXPECT_EQ(data->PlayerScore + data->BotScore + data->PlayerPerfectStreak, 0);

    // Gives null unless exactly one character stands on the spot, so the assertion below catches
    // both an empty spot and a leftover character.
    const auto onSpot = [](const Ref<SceneObject>& spot) -> SceneObject* {
        return spot->ChildCount() == 1 ? &spot->Child(0) : nullptr;
    };
    SceneObject* playerBatter = onSpot(match->playerBatterSpot);
    SceneObject* botBatter = onSpot(match->botBatterSpot);
    SceneObject* playerPitcher = onSpot(match->playerPitcherSpot);
    SceneObject* botPitcher = onSpot(match->botPitcherSpot);
    ASSERT_TRUE(playerBatter && botBatter && playerPitcher && botPitcher);
    EXPECT_EQ(playerBatter->Name(), "Blue");
    EXPECT_EQ(playerPitcher->Name(), "Blue");
    EXPECT_EQ(botBatter->Name(), "Red");
    EXPECT_EQ(botPitcher->Name(), "Red");
    EXPECT_EQ(playerBatter->GetBehaviour<Character>()->BatObject()->Name(), "Golden");
    EXPECT_EQ(botBatter->GetBehaviour<Character>()->BatObject()->Name(), "Bat");  // its own
    EXPECT_TRUE(botBatter->GetBehaviour<Batter>()->IsBot());
    EXPECT_FALSE(playerBatter->GetBehaviour<Batter>()->IsBot());
    EXPECT_FALSE(playerPitcher->GetBehaviour<Character>()->BatObject()->ActiveSelf());
    EXPECT_NE(botPitcher->GetBehaviour<Pitcher>(), nullptr);
    EXPECT_EQ(match->PlayerBatterCharacter()->ParticleColor(), data->PlayerColor);
    EXPECT_EQ(match->BotBatterCharacter()->ParticleColor(), data->BotColor);
    EXPECT_FALSE(match->CoinImage->ActiveSelf());
    EXPECT_EQ(building->PlayerWindows().size(), 20u);
}

TEST_F(Matches, TheClockRunsOnTheRemoteDurationOfItsKindOfMatch) {
    // Lengths in the scene differ from the expected 30 and 45, so a pass cannot come from these
    // fields.
    match->gameDuration = 12;
    match->challengeModeDuration = 20;
    // Before the remote settings have their defaults, the built-in length counts all the same.
    match->InitializeMatch(MatchAgainst(Bot(0, 0, 0)));
    EXPECT_EQ(match->GameDuration(), 30);
    ASSERT_TRUE(RunUntil([] { return CloudServicesHelper::Instance()->IsCloudInitialized(); }));

    match->InitializeMatch(MatchAgainst(Bot(0, 0, 0)));
    EXPECT_EQ(match->GameDuration(), 30);
    match->InitializeMatch(MatchAgainst(BotChallengeData::GetChallengeLevelData()));
    EXPECT_EQ(match->GameDuration(), 45);
    match->InitializeMatch(BonusGame());
    EXPECT_EQ(match->GameDuration(), 30);
    match->StartMatch();
    // Sixty frames of count-in pass first, and the 61st is the first to take time off the clock:
    // 30 - 1/60, about 29.983.
    Frames(61);
    EXPECT_NEAR(match->RemainingTime(), 30.0f - 1.0f / 60.0f, 1e-4f);
}

TEST_F(Matches, AServedLengthOfZeroOrLessLeavesTheScenesLength) {
    match->gameDuration = 12;
    match->challengeModeDuration = 20;
    ServeRemoteSettings(R"({"normal_game_time": 0, "challenge_mode_game_time": -5})");
    // Shows that the served 0 really arrived, so the 12 below comes from the match turning it down
    // and not from a setting that never loaded.
    ASSERT_EQ(CloudServicesHelper::Instance()->GetNormalGameDuration(), 0);

    match->InitializeMatch(MatchAgainst(Bot(0, 0, 0)));
    EXPECT_EQ(match->GameDuration(), 12);
    match->InitializeMatch(MatchAgainst(BotChallengeData::GetChallengeLevelData()));
    EXPECT_EQ(match->GameDuration(), 20);
}

TEST_F(Matches, TheFirstPitchComesOnTheFirstFrameAfterTheCountIn) {
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    EXPECT_EQ(ui->matchUiInitializations, 1);
    std::vector<float> remaining;
    match->RemainingTimeChanged.Subscribe([&](float left) { remaining.push_back(left); });
    Frames(60);  // a second of count-in
    EXPECT_TRUE(remaining.empty());
    EXPECT_EQ(match->BallCount(), 0);
    Frames(1);
    EXPECT_EQ(match->BallCount(), 1);
    ASSERT_EQ(remaining.size(), 1u);
    // The first report already has one frame taken off, so listeners are never told the full 30.
    EXPECT_FLOAT_EQ(remaining.front(), 30.0f - 1.0f / 60.0f);
    ASSERT_NE(match->PitchedPlayerBall(), nullptr);
    ASSERT_NE(match->PitchedBotBall(), nullptr);
    EXPECT_EQ(ui->playerBalls.size(), 1u);
}

TEST_F(QuickPitches, TrickBallsComeFromTheSecondPitchOnAboutSixTimesInAHundred) {
    // A very long match, with no spawn interval and fast paths, lets 2000 balls be pitched before
    // the clock or the limit of RunUntil ends the run.
    ServeRemoteSettings(R"({"normal_game_time": 100000})");
    match->ballSpawnInterval = 0.0f;
    for (PathInfo& path : match->pitcherBallPaths) {
        path.Speed = 600.0f;
    }
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    int mismatched = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Ball* player = match->PitchedPlayerBall();
            const Ball* bot = match->PitchedBotBall();
            // Both balls have to be in flight before they are compared, as either pointer may be
            // null between pitches. The pair must be of one kind, so that player and bot face the
            // same pitch.
            if (player && bot && player->IsFlyingToBatter() && bot->IsFlyingToBatter()) {
                mismatched += player->IsTrickBall() != bot->IsTrickBall() ? 1 : 0;
            }
            return ui->playerBallWasTrick.size() >= 2000;
        },
        100000));
    EXPECT_EQ(mismatched, 0);
    // The first pitch is never a trick ball.
    EXPECT_FALSE(ui->playerBallWasTrick.front());
    int tricks = 0;
    for (bool trick : ui->playerBallWasTrick) {
        tricks += trick ? 1 : 0;
    }
    // The tolerance accepts 85 to 155. For 2000 independent draws at 6 in 100 the standard
    // deviation is about 10.6, so 35 is a little over three of them.
    EXPECT_NEAR(tricks, 120, 35);  // 6 in 100 of 2000
}

TEST_F(Matches, PerfectHitsInARowScoreFiftyAHundredAHundredAndFifty) {
    WatchScores();
    using P = HitPlan;
    // Three perfect, one normal, a perfect, a missed ball, a perfect; bombs pass by.
    HitPlan plan({P::Perfect, P::Perfect, P::Perfect, P::Normal, P::Perfect, 0.3f, P::Perfect});
    // Sixty seconds leave room for the seven planned balls and for the bombs that come between
    // them.
    ServeRemoteSettings(R"({"normal_game_time": 60})");
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    const auto data = PlayMatch(std::ref(plan));
    ASSERT_TRUE(data);
    // The steps are +50, +100, +150 for the streak, +25 for the normal hit, then +50 and +50. The
    // missed ball reports no score but breaks the streak, so the last perfect hit earns 50 and not
    // 100.
    EXPECT_EQ(playerScores, (std::vector<int>{50, 150, 300, 325, 375, 425}));
    ASSERT_EQ(ui->hitsShown.size(), 6u);
    const std::vector<std::pair<bool, int>> expected = {{true, 1},  {true, 2}, {true, 3},
                                                        {false, 0}, {true, 1}, {true, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ui->hitsShown[i].isPerfect, expected[i].first) << i;
        EXPECT_EQ(ui->hitsShown[i].perfectCount, expected[i].second) << i;
    }
    EXPECT_EQ(data->PlayerScore, 425);
    EXPECT_EQ(data->PerfectBrokenWindowCount, 5);
    EXPECT_EQ(data->NormalBrokenWindowCount, 1);
    EXPECT_EQ(data->PlayerPerfectStreak, 0);  // the balls after the plan all went by
    // A bot made with Bot(0, 0, 0) scores nothing, which keeps the player's numbers apart from the
    // bot's play.
    EXPECT_TRUE(botScores.empty());
}

TEST_F(Matches, AMatchWithNoBuildingSaysOnceWhatToWireAndStillScores) {
    match->building.Reset();
    // Capturing begins before the first match, so that one count covers the errors of both
    // matches.
    Platform::LogCapture log;
    HitPlan plan({HitPlan::Normal, HitPlan::Normal, HitPlan::Normal});
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    const auto first = PlayMatch(std::ref(plan));
    ASSERT_TRUE(first);
    // Three normal hits at 25 each make 75 even with no windows to break.
    EXPECT_EQ(first->PlayerScore, 75);
    // A second match on the same scene, every hit of both asks for the building: one line.
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    ASSERT_TRUE(PlayMatch(std::ref(plan)));
    const std::vector<std::string> errors = log.Errors();
    EXPECT_EQ(std::ranges::count(errors,
                                 "Match: building is not wired; set Match::building to "
                                 "the building the match is on"),
              1);
}

TEST_F(Matches, AHitBombCostsTwentyFiveAtOnceButNeverTakesTheScoreBelowZero) {
    WatchScores();
    ServeRemoteSettings(R"({"normal_game_time": 5000})");
    match->ballSpawnInterval = 0.0f;
    // Only bombs are hit: each costs at once, and the score stays at 0.
    HitPlan plan({}, HitPlan::Normal);
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    ASSERT_TRUE(RunUntil(
        [&] {
            // The count is taken before the frame is played, so a longer list afterwards means the
            // hit was scored within that very frame.
            const std::size_t before = playerScores.size();
            PlayFrame(std::ref(plan));
            if (playerScores.size() > before) {
                // Told in the frame of the hit: no bomb ever flies to a window.
                EXPECT_EQ(match->PitchedPlayerBall(), nullptr);
                EXPECT_EQ(match->FlyingPlayerBall(), nullptr);
            }
            return playerScores.size() >= 2;
        },
        200000));
    // Each hit is still reported although 0 - 25 is held at 0, hence two entries of the same
    // value.
    EXPECT_EQ(playerScores, (std::vector<int>{0, 0}));
    EXPECT_TRUE(ui->hitsShown.empty());  // a bomb shows no hit text
    EXPECT_EQ(match->MatchData()->NormalBrokenWindowCount, 0);
}

TEST_F(Matches, BombsHitOrPassedLeaveThePerfectStreakAsItWas) {
    ServeRemoteSettings(R"({"normal_game_time": 5000})");
    match->ballSpawnInterval = 0.0f;
    // Every ball perfect; of the bombs, the first is hit, the next let by, and so on.
    std::map<int, int> bombOrdinal;
    // The map is captured by reference, so copies of this lambda share one count of the bombs and
    // no std::ref is needed.
    const auto plan = [&bombOrdinal](int ballIndex, const Ball& ball) {
        if (!ball.IsTrickBall()) {
            return HitPlan::Perfect;
        }
        // The size is read before the insertion, so the first bomb gets 0 and is hit, the second
        // gets 1 and is let by, and the third gets 2 and is hit. Asking again about a known bomb
        // returns its old number.
        const auto [it, added] =
            bombOrdinal.try_emplace(ballIndex, static_cast<int>(bombOrdinal.size()));
        return it->second % 2 == 0 ? HitPlan::Normal : HitPlan::Pass;
    };
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    ASSERT_TRUE(RunUntil(
        [&] {
            PlayFrame(plan);
            // Waiting until no pitched ball is left lets the third bomb be settled before the
            // streak is read.
            return bombOrdinal.size() >= 3 && match->PitchedPlayerBall() == nullptr;
        },
        400000));
    ASSERT_GE(ui->hitsShown.size(), 3u);
    for (std::size_t i = 0; i < ui->hitsShown.size(); ++i) {
        EXPECT_TRUE(ui->hitsShown[i].isPerfect);
        // The streak has to climb 1, 2, 3 without a break across the bombs; a reset at any of them
        // would show a 1 again.
        EXPECT_EQ(ui->hitsShown[i].perfectCount, static_cast<int>(i) + 1);
    }
}

TEST_F(Matches, TheEndWaitsForTheBallInTheAirWhileTheClockStandsAtZero) {
    // Two seconds are enough for one pitch and its hit, but run out while the hit ball is still on
    // its way to the window.
    ServeRemoteSettings(R"({"normal_game_time": 2})");
    int zeroReports = 0;
    int reportsAfterEnd = 0;
    bool finished = false;
    std::uint64_t crashFrame = 0;
    std::uint64_t finishFrame = 0;
    match->RemainingTimeChanged.Subscribe([&](float left) {
        EXPECT_GE(left, 0.0f);
        zeroReports += left == 0.0f ? 1 : 0;
        reportsAfterEnd += finished ? 1 : 0;
    });
    match->MatchFinished.Subscribe([&](const std::shared_ptr<const MatchData>&) {
        finished = true;
        // The frame is noted inside the event so that it can be compared with the frame of the
        // window break.
        finishFrame = engine.GetTime().frameCount;
        EXPECT_EQ(match->FlyingPlayerBall(), nullptr);
    });
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    HitPlan plan({HitPlan::Normal});
    bool flyingAtTimeUp = false;
    ASSERT_TRUE(RunUntil([&] {
        // This may subscribe again on each frame of the flight. Repeated handlers do no harm,
        // since they all write the same frame number when the ball crashes.
        if (Ball* flying = match->FlyingPlayerBall(); flying != nullptr && crashFrame == 0) {
            flying->CrashedToWindow.Subscribe([&] { crashFrame = engine.GetTime().frameCount; });
        }
        // Sampled before the frame is played, and kept once true, because the ball is gone by the
        // time the match finishes.
        flyingAtTimeUp |= match->RemainingTime() == 0.0f && match->FlyingPlayerBall() != nullptr;
        PlayFrame(std::ref(plan));
        return finished;
    }));
    EXPECT_TRUE(flyingAtTimeUp);
    // The clock is held at 0 and goes on reporting while the ball flies, so a listener must expect
    // many zeros and not take the first as the end of the match.
    EXPECT_GT(zeroReports, 10);
    EXPECT_EQ(match->BallCount(), 1);    // no pitch once the time is up
    EXPECT_EQ(finishFrame, crashFrame);  // the match's step right after the break
    EXPECT_EQ(match->MatchData()->PlayerScore, 25);
    // Ten more frames give a late clock report the chance to show up; none may follow the end.
    Frames(10);
    EXPECT_EQ(reportsAfterEnd, 0);
}

TEST_F(Matches, ATieTakesBothCrownsAwayAndTheEndCharacterCries) {
    // The challenge bot plays exactly like this player: a normal hit first, then perfect ones,
    // bombs left alone.
    ServeRemoteSettings(R"({"challenge_mode_game_time": 7})");
    StartMatch(MatchAgainst(BotChallengeData::GetChallengeLevelData()));
    HitPlan plan({HitPlan::Normal}, HitPlan::Pass, HitPlan::Perfect);
    // Without having seen a crown during play, finding none at the end would prove nothing.
    bool botWasCrownedOnce = false;
    std::shared_ptr<const MatchData> data;
    bool crownsAtTheEnd = true;
    match->MatchFinished.Subscribe([&](const std::shared_ptr<const MatchData>& result) {
        data = result;
        // The crowns are read inside the event, while both batters can still be reached; after the
        // match their spots are empty.
        crownsAtTheEnd = match->PlayerBatterCharacter()->crownObject->ActiveSelf() ||
                         match->BotBatterCharacter()->crownObject->ActiveSelf();
    });
    ASSERT_TRUE(RunUntil([&] {
        // There is no bot batter to ask for on some frames, so the pointer is tested first.
        if (Character* bot = match->BotBatterCharacter()) {
            botWasCrownedOnce |= bot->crownObject->ActiveSelf();
        }
        PlayFrame(std::ref(plan));
        return data != nullptr;
    }));
    EXPECT_EQ(data->PlayerScore, data->BotScore);
    // 75 is a normal hit and one perfect hit, 25 + 50, so the tie is a real one and not 0 to 0.
    EXPECT_GE(data->PlayerScore, 75);
    EXPECT_TRUE(data->IsChallengeGame);
    EXPECT_FALSE(data->DidPlayerWin());
    EXPECT_TRUE(botWasCrownedOnce);  // the bot swings a moment earlier
    EXPECT_FALSE(crownsAtTheEnd);

    ASSERT_NE(match->PlayerEndObject(), nullptr);
    Character& end = *match->PlayerEndObject()->GetBehaviour<Character>();
    engine.StepFixed();
    EXPECT_TRUE(end.GetBehaviour<Platform::Animator>()->GetBool("Crying"));
    EXPECT_FALSE(end.crownObject->ActiveSelf());
    EXPECT_FALSE(match->Confetti->ActiveSelf());
    // The end character stands on its own spot, apart from the batters, and stays there until
    // RemoveEndCharacter is called.
    EXPECT_EQ(match->PlayerEndObject()->Parent(), match->endCharacterSpot.Get());
    // Batters and pitchers went back to the pool.
    EXPECT_EQ(match->playerBatterSpot->ChildCount(), 0u);
    EXPECT_EQ(match->botPitcherSpot->ChildCount(), 0u);

    match->RemoveEndCharacter();
    EXPECT_EQ(match->endCharacterSpot->ChildCount(), 0u);
}

TEST_F(Matches, ABonusGameShootsOnlyFromTheGunAndPaysForItsWindows) {
    WatchScores();
    using P = HitPlan;
    // Three normal and two perfect windows, the same mix that pays 35 coins in the record tests.
    // Later balls are let by.
    HitPlan plan({P::Normal, P::Normal, P::Normal, P::Perfect, P::Perfect});
    StartMatch(BonusGame());
    EXPECT_TRUE(match->CoinImage->ActiveSelf());
    EXPECT_TRUE(match->CoinText->Object().ActiveSelf());
    EXPECT_EQ(match->playerPitcherSpot->ChildCount(), 0u);
    EXPECT_EQ(match->botBatterSpot->ChildCount(), 0u);
    EXPECT_EQ(match->bonusGameGunSpot->ChildCount(), 1u);
    EXPECT_EQ(match->PlayerBatterCharacter()->ParticleColor(), Match::BonusGameTrailColor);

    bool botBallSeen = false;
    std::shared_ptr<const MatchData> data;
    match->MatchFinished.Subscribe(
        [&](const std::shared_ptr<const MatchData>& result) { data = result; });
    ASSERT_TRUE(RunUntil([&] {
        // Looked at on each frame, because balls come and go and a single check at the end would
        // find none.
        botBallSeen |= match->PitchedBotBall() != nullptr || match->FlyingBotBall() != nullptr;
        PlayFrame(std::ref(plan));
        return data != nullptr;
    }));
    EXPECT_FALSE(botBallSeen);
    EXPECT_TRUE(botScores.empty());
    EXPECT_EQ(data->BotScore, 0);
    EXPECT_TRUE(data->BotName.empty());
    // With no bot in the game its name, colour and score keep their blank values.
    EXPECT_EQ(data->BotColor, (Platform::ColorRgba{0, 0, 0, 0}));
    EXPECT_EQ(data->NormalBrokenWindowCount, 3);
    EXPECT_EQ(data->PerfectBrokenWindowCount, 2);
    EXPECT_EQ(data->GainedCoin(), 35);
    EXPECT_EQ(match->CoinText->Text(), "35");
    EXPECT_GE(ui->playerBalls.size(), 10u);  // a shot every 1.5 s at least, for 30 s
    EXPECT_FALSE(match->CoinImage->ActiveSelf());
    EXPECT_TRUE(match->Confetti->ActiveSelf());
    EXPECT_TRUE(match->Firework->ActiveSelf());
    EXPECT_TRUE(match->PlayerEndObject()->GetBehaviour<Character>()->crownObject->ActiveSelf());

    // The next bonus game (after round 5) counts from nothing before its first window breaks.
    match->RemoveEndCharacter();
    StartMatch(BonusGame());
    EXPECT_TRUE(match->CoinText->Object().ActiveSelf());
    EXPECT_EQ(match->CoinText->Text(), "0");
}

TEST_F(Matches, StoppingAMatchTakesEverythingBackAndTellsNobody) {
    bool finished = false;
    match->MatchFinished.Subscribe(
        [&](const std::shared_ptr<const MatchData>&) { finished = true; });
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    // The match is stopped with a ball in play, so that there is something in the air to take
    // back.
    ASSERT_TRUE(RunUntil([&] { return match->PitchedPlayerBall() != nullptr; }));
    // The reference is taken before StopMatch, because afterwards the match no longer hands this
    // ball out.
    const Ref<Ball> ball(match->PitchedPlayerBall());
    match->StopMatch();
    EXPECT_FALSE(ball->Object().ActiveInHierarchy());
    EXPECT_EQ(match->PitchedPlayerBall(), nullptr);
    EXPECT_EQ(match->playerBatterSpot->ChildCount(), 0u);
    EXPECT_EQ(match->botPitcherSpot->ChildCount(), 0u);
    // Ten seconds at 60 frames each are ample for another pitch, yet the ball count below must
    // still be 1.
    Frames(600);
    EXPECT_FALSE(finished);
    EXPECT_EQ(match->PlayerEndObject(), nullptr);
    EXPECT_EQ(match->BallCount(), 1);
}

TEST_F(Matches, APausedMatchStandsStill) {
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    // Sixty frames of count-in and thirty of play, so the pause falls while the clock is running.
    Frames(90);
    const float remaining = match->RemainingTime();
    match->PauseMatch(true);
    Frames(600);
    // Exact equality is meant here: a paused clock is not touched at all, so there is no rounding
    // to allow for.
    EXPECT_EQ(match->RemainingTime(), remaining);
    match->PauseMatch(false);
    Frames(1);
    EXPECT_LT(match->RemainingTime(), remaining);
}

TEST_F(Matches, ARematchStartsAFreshMatchFromTheSameRecord) {
    auto gameplay = MatchAgainst(Bot(10, 0, 0));
    ServeRemoteSettings(R"({"normal_game_time": 4})");
    StartMatch(gameplay);
    // A negative tap on each ball keeps the player out of play, so the points come from the bot
    // alone.
    const auto first = PlayMatch([](int, const Ball&) { return -1.0f; });
    ASSERT_TRUE(first);
    EXPECT_GT(first->BotScore, 0);
    match->RemoveEndCharacter();
    StartMatch(gameplay);
    // `first` still holds the old record, so its address cannot be reused and unequal pointers do
    // mean a new record.
    EXPECT_NE(match->MatchData(), first);
    EXPECT_EQ(match->MatchData()->BotScore, 0);
    const auto second = PlayMatch([](int, const Ball&) { return -1.0f; });
    ASSERT_TRUE(second);
    EXPECT_EQ(ui->matchUiInitializations, 2);
}

TEST_F(Matches, AtTheEndOnlyThePlayersCopiesWaitForTheNextMatch) {
    ServeRemoteSettings(R"({"normal_game_time": 4})");
    StartMatch(MatchAgainst(Bot(0, 0, 0)));
    ASSERT_TRUE(PlayMatch([](int, const Ball&) { return -1.0f; }));

    // The pool counts copies by template, so the skin is loaded by its asset path to ask about it.
    const auto skin = [this](const char* name) {
        return engine.Assets().Load<Platform::Template>(std::string("Characters/") + name);
    };
    const Platform::ObjectPool& pool = engine.Pool();
    // The bot used two Red copies, batter and pitcher. Neither is left idle at the end, while the
    // player's Blue ones are kept for the next match.
    EXPECT_EQ(pool.CreatedCount(*skin("Red")), 2u);
    EXPECT_EQ(pool.IdleCount(*skin("Red")), 0u);
    EXPECT_EQ(pool.IdleCount(*skin("Blue")), 1u);  // the other stands as the end character

    // Against a bot of the player's own skin every copy is kept: both sides' four.
    match->RemoveEndCharacter();
    StartMatch(MatchAgainst(Bot(0, 0, 0), 1, Data::CharacterType::Red));
    match->StopMatch();
    // Batter and pitcher of both sides share one template here, and stopping leaves no end
    // character standing, so all four are idle.
    EXPECT_EQ(pool.IdleCount(*skin("Red")), 4u);
}

}  // namespace Crashyard::Testing
