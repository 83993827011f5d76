#pragma once

#include <cstdint>

#include "match/BotHitDataSet.h"
#include "match/DataSetType.h"

namespace Crashyard {

// The bot's hit, perfect-hit and strike chances for one match, in tenths.
class BotChallengeData {
public:
    std::int32_t HitPercentage = 0;
    std::int32_t PerfectPercentage = 0;
    std::int32_t StrikePercentage = 0;
    // The challenge bot plays by fixed rules instead of the chances.
    bool IsChallengeBot = false;

    BotChallengeData() = default;
    // The bot of tournament round `roundNo` (1 or more) from the selected table; a round beyond
    // the tables plays with the last row.
    explicit BotChallengeData(std::int32_t roundNo);

    // Selects the table for every later BotChallengeData(roundNo); the game sets it from the
    // remote setting at each new game. A value outside the tables is logged when a bot is built
    // and plays the Normal table.
    static void SetSelectedDataSetType(Data::DataSetType dataSetType);
    static Data::DataSetType SelectedDataSetType() { return SelectedDataSetIndex; }
    static BotChallengeData GetChallengeLevelData();

private:
    const BotHitDataSet& GetUsedBotHitDataSet() const;

    static inline Data::DataSetType SelectedDataSetIndex = Data::DataSetType::Normal;

    // The tables never change, so every record shares one copy.
    static const BotHitDataSet EasyDataSet;
    static const BotHitDataSet NormalDataSet;
    static const BotHitDataSet AdvancedDataSet;
};

}  // namespace Crashyard
