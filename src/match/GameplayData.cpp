/*
 * Works out from the round number how many contestants remain, what the round is called and
 * whether a bonus game follows it.
 */
#include "match/GameplayData.h"

#include <algorithm>
#include <cmath>

namespace Crashyard {

namespace {
constexpr std::int32_t TournamentSize = 256;
}

std::int32_t GameplayData::PlayerRemaining() const {
    // Before the first round everybody is still in.
    if (Round < 1) {
        return TournamentSize;
    }
    // Round 1 divides 256 by 1 and round 9 by 256. From round 10 on the divisor exceeds 256 and 0
    // is returned before the cast, which a large enough power of two would overflow.
    const double contestantsPerPlace = std::ldexp(1.0, Round - 1);
    if (contestantsPerPlace > TournamentSize) {
        return 0;
    }
    return TournamentSize / static_cast<std::int32_t>(contestantsPerPlace);
}

std::string GameplayData::GetRoundText() const {
    if (BotChallengeData && BotChallengeData->IsChallengeBot) {
        return "Challenge";
    }
    switch (PlayerRemaining()) {
        case 2:
            return "Final";
        case 4:
            return "Semi Final";
        case 8:
            return "Quarter Final";
        default:
            return "Round " + std::to_string(Round);
    }
}

bool GameplayData::DoesRoundHaveBonusGameAfter() const {
    return std::find(roundsWithBonusGame.begin(), roundsWithBonusGame.end(), Round) !=
           roundsWithBonusGame.end();
}

}  // namespace Crashyard
