#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Crashyard {

// Everything the player keeps between launches. The field order is also the key order of
// "playerdata.json"; fields added in later versions of the game come last, so older saves still
// read. Values are kept as read: a hand-edited file may hold a negative balance or an id that
// names no skin, and every reader copes with that.
struct PlayerData {
    std::string Name = "Player";
    std::int32_t SelectedSkin = 1;
    std::vector<std::int32_t> UnlockedSkins = {1};
    std::int32_t SelectedBat = 1;
    std::vector<std::int32_t> UnlockedBats = {1};
    std::int32_t CurrentCoin = 0;
    bool IsAudioOn = true;
    bool IsVibrationOn = true;
    std::int32_t HighScore = 0;
    std::int32_t CurrentRound = 0;
    std::int32_t TotalWins = 0;
    std::int32_t TotalDraws = 0;
    std::int32_t TotalLosses = 0;
    std::int32_t ProgressWinCount = 0;
    std::int32_t NextProgressReward = 0;
    // A tick as the ball comes into the perfect moment; for players who time by ear. Saves from
    // before the setting have it off.
    bool IsTimingTickOn = false;

    bool operator==(const PlayerData&) const = default;

    // The record as a few lines of text, for diagnostics.
    std::string ToString() const;
};

// One more of a count the record keeps (a round, a win): a count at the 32-bit maximum, which only
// a hand-edited file can hold, stays there.
constexpr std::int32_t OneMore(std::int32_t count) {
    return count < std::numeric_limits<std::int32_t>::max() ? count + 1 : count;
}

}  // namespace Crashyard
