/*
 * Works out a match's coin reward: in a bonus game, 3 normal and 2 perfect broken windows pay 35.
 */
#include "match/MatchData.h"

namespace Crashyard {

std::int32_t MatchData::GainedCoin() const {
    if (IsBonusGame) {
        return BonusGameNormalBrokenWindowCoinReward * NormalBrokenWindowCount +
               BonusGamePerfectBrokenWindowCoinReward * PerfectBrokenWindowCount;
    }
    return DidPlayerWin() ? NormalGameWinCoinReward : 0;
}

}  // namespace Crashyard
