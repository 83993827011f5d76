/*
 * Lets each missing reference be logged once by remembering the `what` texts already reported.
 */
#include "platform/RequiredWiring.h"

#include <algorithm>

#include "platform/Log.h"

namespace Platform {

bool RequiredWiring::Check(bool present, std::string_view what, std::string_view fix) {
    if (present) {
        return true;
    }
    // Only `what` is compared, so a different `fix` logs nothing new.
    if (std::find(reported_.begin(), reported_.end(), what) == reported_.end()) {
        reported_.emplace_back(what);
        Log::Error(owner_ + ": " + std::string(what) + " is not wired; " + std::string(fix));
    }
    return false;
}

}  // namespace Platform
