#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/PlayerData.h"

namespace Crashyard {

// The content of "playerdata.json": one compact JSON object holding the record's fields under
// their own names, in the record's order, and nothing else. Text that is not valid UTF-8 in the
// name is written with U+FFFD in its place, never raw.
std::string SerializePlayerData(const PlayerData& record);

// What a file's text gave. A key that is missing, or whose value has another type or lies
// outside the 32-bit range, takes the fresh record's value; keys the record does not know are
// ignored. A save from before a field was added lacks its key and counts as whole, not repaired.
// The text ends at its first NUL byte, which JSON never holds. Text that is not a JSON object, or
// an object that holds not one usable field, gives no record at all: that is no player's save.
struct PlayerDataReading {
    std::optional<PlayerData> record;
    std::vector<std::string> missingKeys;
    std::vector<std::string> unusableKeys;  // present, but of another type or out of range
    bool bytesAfterTheObject = false;       // NUL bytes, as a crash can leave at a file's end
    std::string problem;                    // why there is no record

    // The record differs from what the file says, so the file is worth keeping as it is.
    bool Repaired() const {
        return !missingKeys.empty() || !unusableKeys.empty() || bytesAfterTheObject;
    }
};

PlayerDataReading ParsePlayerData(std::string_view text);

}  // namespace Crashyard
