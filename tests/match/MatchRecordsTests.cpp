/*
 * Checks the records that describe a tournament round and a match result, with no scene running.
 * LadderRound builds a GameplayData for a given round, and the tests read the answers derived from
 * it, such as its title and the players remaining. The MatchData tests fill the fields by hand and
 * read what is worked out from them. Failures print the round or the score, so a broken row can be
 * told from its neighbours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GameplayData.h"
#include "match/MatchData.h"

using Crashyard::BotChallengeData;
using Crashyard::GameplayData;
using Crashyard::MatchData;

namespace {

GameplayData LadderRound(int round) {
    GameplayData gameplay;
    // The bot record sits behind a shared pointer; giving each round its own lets a test overwrite
    // the pointee, as the challenge title test does.
    gameplay.BotChallengeData = std::make_shared<BotChallengeData>();
    gameplay.Round = round;
    return gameplay;
}

}  // namespace

TEST(GameplayData, RoundTitlesFollowThePlayersLeftInTheTournament) {
    const std::vector<std::pair<int, std::string>> titles = {
        {1, "Round 1"}, {2, "Round 2"}, {5, "Round 5"},   {6, "Quarter Final"}, {7, "Semi Final"},
        {8, "Final"},   {9, "Round 9"}, {10, "Round 10"}, {40, "Round 40"},
    };
    for (const auto& [round, title] : titles) {
        EXPECT_EQ(LadderRound(round).GetRoundText(), title) << "round " << round;
    }
}

TEST(GameplayData, AChallengeIsTitledChallengeWhateverItsRound) {
    // Round 8 would be titled "Final" on the ladder, so it shows that the challenge title takes
    // precedence.
    for (int round : {0, 3, 8}) {
        GameplayData gameplay = LadderRound(round);
        *gameplay.BotChallengeData = BotChallengeData::GetChallengeLevelData();
        EXPECT_TRUE(gameplay.IsChallengeGame());
        EXPECT_EQ(gameplay.GetRoundText(), "Challenge");
    }
}

TEST(GameplayData, PlayersRemainingHalveEachRoundAndRunOutAfterTheNinth) {
    // The values follow 256 / 2^(round - 1): round 6 gives 256 / 32 = 8, and round 10 gives 256 /
    // 512, which truncates to 0. Round 1000 keeps the answer at 0 far beyond the bit width of an
    // int.
    const std::vector<std::pair<int, int>> remaining = {
        {1, 256}, {2, 128}, {3, 64}, {4, 32}, {5, 16}, {6, 8},
        {7, 4},   {8, 2},   {9, 1},  {10, 0}, {33, 0}, {1000, 0},
    };
    for (const auto& [round, players] : remaining) {
        EXPECT_EQ(LadderRound(round).PlayerRemaining(), players) << "round " << round;
        EXPECT_EQ(LadderRound(round).IsFinalRound(), round == 8) << "round " << round;
    }
    // A challenge taken before the first round: everybody is still in, and nothing divides by 0.
    EXPECT_EQ(LadderRound(0).PlayerRemaining(), 256);
}

TEST(GameplayData, BonusGamesFollowRoundsThreeAndFiveOnly) {
    for (int round = 0; round <= 10; ++round) {
        EXPECT_EQ(LadderRound(round).DoesRoundHaveBonusGameAfter(), round == 3 || round == 5)
            << "round " << round;
    }
}

TEST(GameplayData, OnlyAChallengeBotMakesAChallengeGame) {
    GameplayData bonus;
    bonus.IsBonusGame = true;
    EXPECT_FALSE(bonus.IsChallengeGame());
    EXPECT_FALSE(LadderRound(3).IsChallengeGame());
}

TEST(MatchData, OnlyTheNinthRoundIsTheFinalGame) {
    for (int round = 0; round <= 10; ++round) {
        MatchData data;
        // The final game here is round 9, while GameplayData::IsFinalRound holds for round 8, so
        // the two checks are not interchangeable.
        data.Round = round;
        EXPECT_EQ(data.IsFinalGame(), round == 9) << "round " << round;
    }
}

TEST(MatchData, CoinsOfAMatchComeFromTheWinAndOfABonusGameFromItsWindows) {
    struct Case {
        bool isBonusGame;
        bool isChallengeGame;
        int playerScore;
        int botScore;
        int normalWindows;
        int perfectWindows;
        bool won;
        int coins;
    };
    // The ordinary rows carry window counts too, which must not add to the 25 coins of a win.
    const std::vector<Case> cases = {
        {false, false, 100, 100, 4, 0, false, 0},  // a tie pays nothing
        {false, false, 125, 100, 5, 0, true, 25}, {false, false, 0, 25, 0, 0, false, 0},
        {false, true, 75, 50, 1, 1, true, 25},  // a won challenge pays like any match
        {true, false, 0, 0, 3, 2, false, 35},   // windows pay whatever the score says
        {true, false, 175, 0, 3, 2, true, 35},    {true, false, 0, 0, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        MatchData data;
        data.IsBonusGame = c.isBonusGame;
        data.IsChallengeGame = c.isChallengeGame;
        data.PlayerScore = c.playerScore;
        data.BotScore = c.botScore;
        data.NormalBrokenWindowCount = c.normalWindows;
        data.PerfectBrokenWindowCount = c.perfectWindows;
        EXPECT_EQ(data.DidPlayerWin(), c.won) << c.playerScore << " to " << c.botScore;
        EXPECT_EQ(data.GainedCoin(), c.coins) << c.playerScore << " to " << c.botScore;
    }
}
