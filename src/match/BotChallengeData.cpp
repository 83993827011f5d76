/*
 * Turns a tournament round into the three chances a bot bats with, read from one of three fixed
 * tables. The table choice is static and shared, so SetSelectedDataSetType has to run before a bot
 * is built to affect it. Each bot copies the numbers of its row, and a later selection leaves it
 * as it was.
 */
#include "match/BotChallengeData.h"

#include <string>

#include "platform/Log.h"

namespace Crashyard {

// Hit / perfect / strike per round, rounds 1 to 8.
const BotHitDataSet BotChallengeData::EasyDataSet{{
    {1, 1, 9},
    {2, 1, 9},
    {2, 2, 9},
    {3, 1, 8},
    {3, 2, 8},
    {4, 2, 7},
    {5, 2, 8},
    {5, 4, 10},
}};
const BotHitDataSet BotChallengeData::NormalDataSet{{
    {1, 1, 8},
    {2, 1, 8},
    {3, 2, 8},
    {2, 3, 8},
    {4, 1, 8},
    {4, 2, 8},
    {5, 3, 8},
    {6, 3, 8},
}};
const BotHitDataSet BotChallengeData::AdvancedDataSet{{
    {3, 2, 8},
    {3, 3, 8},
    {4, 2, 8},
    {4, 4, 8},
    {5, 2, 8},
    {5, 3, 8},
    {6, 2, 8},
    {7, 3, 8},
}};

// Round 3 on the Normal table reads row 2 and gets 3, 2 and 8. Zero and negative rounds land on
// row 0. Round 9 would be row 8 of eight, so it is logged and plays row 7.
BotChallengeData::BotChallengeData(std::int32_t roundNo) {
    const BotHitDataSet& table = GetUsedBotHitDataSet();
    std::size_t row = roundNo > 1 ? static_cast<std::size_t>(roundNo - 1) : 0;
    if (row >= table.HitDatas.size()) {
        Platform::Log::Error(
            "Bot challenge values are not entered for this round. Using last values of arrays!");
        row = table.HitDatas.size() - 1;
    }
    const BotHitData& values = table.HitDatas[row];
    HitPercentage = values.HitPercentage;
    PerfectPercentage = values.PerfectPercentage;
    StrikePercentage = values.StrikePercentage;
}

void BotChallengeData::SetSelectedDataSetType(Data::DataSetType dataSetType) {
    SelectedDataSetIndex = dataSetType;
}

// Ten holds for every draw from 1 to 10 and zero for none, though Batter checks IsChallengeBot
// first and then makes no draws.
BotChallengeData BotChallengeData::GetChallengeLevelData() {
    BotChallengeData challenge;
    challenge.IsChallengeBot = true;
    challenge.HitPercentage = 10;
    challenge.PerfectPercentage = 10;
    challenge.StrikePercentage = 0;
    return challenge;
}

const BotHitDataSet& BotChallengeData::GetUsedBotHitDataSet() const {
    switch (SelectedDataSetIndex) {
        case Data::DataSetType::Easy:
            return EasyDataSet;
        case Data::DataSetType::Normal:
            return NormalDataSet;
        case Data::DataSetType::Advanced:
            return AdvancedDataSet;
    }
    // The selection comes from a remote number; a bot must be built whatever it says.
    Platform::Log::Error("Bot hit data set " +
                         std::to_string(static_cast<int>(SelectedDataSetIndex)) +
                         " is unknown; using the Normal table");
    return NormalDataSet;
}

}  // namespace Crashyard
