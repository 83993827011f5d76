/*
 * Checks which chances a bot gets for a round, under each table selection, and the fixed values of
 * the challenge bot. The constructor takes the round, counted from 1, and reads the row from the
 * table selected at that moment, so a selection has to be made before the bot is built. A round
 * past the eighth or an unknown selection still gives a playable bot, but logs an error that
 * LogCapture collects.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "match/BotChallengeData.h"
#include "platform/Log.h"

using Crashyard::BotChallengeData;
using Crashyard::Data::DataSetType;

namespace {

constexpr const char* LastRowMessage =
    "Bot challenge values are not entered for this round. Using last values of arrays!";

// Packs a row in the order hit, perfect, strike, so that a single comparison covers all three.
std::tuple<int, int, int> Chances(const BotChallengeData& bot) {
    return {bot.HitPercentage, bot.PerfectPercentage, bot.StrikePercentage};
}

// The table selection is one for the whole program; every test leaves it as it found it.
struct BotTables : ::testing::Test {
    void TearDown() override { BotChallengeData::SetSelectedDataSetType(DataSetType::Normal); }
};

}  // namespace

TEST_F(BotTables, TheNormalTableIsUsedUntilAnotherIsSelected) {
    EXPECT_EQ(BotChallengeData::SelectedDataSetType(), DataSetType::Normal);
    EXPECT_EQ(Chances(BotChallengeData(1)), std::make_tuple(1, 1, 8));
    EXPECT_EQ(Chances(BotChallengeData(4)), std::make_tuple(2, 3, 8));
    EXPECT_EQ(Chances(BotChallengeData(8)), std::make_tuple(6, 3, 8));
    EXPECT_FALSE(BotChallengeData(8).IsChallengeBot);
}

TEST_F(BotTables, RoundsBeyondTheTablePlayTheLastRowAndSaySo) {
    Platform::LogCapture log;
    EXPECT_EQ(Chances(BotChallengeData(8)), std::make_tuple(6, 3, 8));
    EXPECT_TRUE(log.Errors().empty());
    // Round 9 plays the same row as round 8. Only the logged error tells them apart, hence the
    // check just before that round 8 logs none.
    EXPECT_EQ(Chances(BotChallengeData(9)), std::make_tuple(6, 3, 8));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{LastRowMessage}));
}

TEST_F(BotTables, EachSelectionHasItsOwnRows) {
    BotChallengeData::SetSelectedDataSetType(DataSetType::Easy);
    EXPECT_EQ(Chances(BotChallengeData(1)), std::make_tuple(1, 1, 9));
    EXPECT_EQ(Chances(BotChallengeData(6)), std::make_tuple(4, 2, 7));
    // The easy final swings at every ball it does not hit.
    EXPECT_EQ(Chances(BotChallengeData(8)), std::make_tuple(5, 4, 10));

    BotChallengeData::SetSelectedDataSetType(DataSetType::Advanced);
    EXPECT_EQ(Chances(BotChallengeData(1)), std::make_tuple(3, 2, 8));
    EXPECT_EQ(Chances(BotChallengeData(8)), std::make_tuple(7, 3, 8));
}

TEST_F(BotTables, ABotOfAnUnknownSelectionPlaysTheNormalTable) {
    Platform::LogCapture log;
    // The cast makes a selection that has no table of its own. The bot falls back to the normal
    // row for round 2, and the one error must quote the number 7.
    BotChallengeData::SetSelectedDataSetType(static_cast<DataSetType>(7));
    EXPECT_EQ(Chances(BotChallengeData(2)), std::make_tuple(2, 1, 8));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors().front().find('7'), std::string::npos);
}

TEST_F(BotTables, TheChallengeBotHasItsFixedValues) {
    const BotChallengeData challenge = BotChallengeData::GetChallengeLevelData();
    EXPECT_EQ(Chances(challenge), std::make_tuple(10, 10, 0));
    EXPECT_TRUE(challenge.IsChallengeBot);
    EXPECT_EQ(Chances(BotChallengeData()), std::make_tuple(0, 0, 0));
    EXPECT_FALSE(BotChallengeData().IsChallengeBot);
}
