/*
 * Clears the player's saved data, optionally under another data directory, and turns success into
 * 0 and failure into 1.
 */
#include "app/ClearDataCommand.h"

#include "flow/DataUtility.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"

namespace Crashyard {

bool ClearAllPlayerDataAction() {
    Platform::Log::Info("Clearing Player Data");
    return DataUtility::ClearAllPlayerData();
}

int RunClearDataCommand(const std::optional<std::string>& dataDirectory) {
    // The override comes first so that it is in place when the clearing runs; without a value the
    // directory setting stays untouched.
    if (dataDirectory) {
        Platform::DataDirectory::SetOverride(*dataDirectory);
    }
    return ClearAllPlayerDataAction() ? 0 : 1;
}

}  // namespace Crashyard
