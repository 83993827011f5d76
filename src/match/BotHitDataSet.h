#pragma once

#include <cstdint>
#include <vector>

namespace Crashyard {

// One row of a bot difficulty table: chances in tenths (a draw from 1 to 10 at most the value
// succeeds).
struct BotHitData {
    std::int32_t HitPercentage = 0;
    std::int32_t PerfectPercentage = 0;
    std::int32_t StrikePercentage = 0;
};

// One bot difficulty table, a row per tournament round; row 0 is round 1.
struct BotHitDataSet {
    std::vector<BotHitData> HitDatas;
};

}  // namespace Crashyard
