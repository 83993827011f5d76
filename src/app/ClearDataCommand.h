#pragma once

#include <optional>
#include <string>

namespace Crashyard {

// The developer console's one action, ClearAllPlayerData: forgets the player's save so that the
// next launch carries the legacy store over again. The caller quits right after, so that
// nothing writes the record still in memory back. True when no save is left.
bool ClearAllPlayerDataAction();

// `crashyard clear-data [--data-dir DIR]`: the same action without a window. Returns the exit
// code: 0 when no save is left, 1 when one could not be deleted.
int RunClearDataCommand(const std::optional<std::string>& dataDirectory);

}  // namespace Crashyard
