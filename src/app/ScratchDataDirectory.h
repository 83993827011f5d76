#pragma once

#include <string>

namespace Crashyard {

// A fresh, empty data directory for a run that must neither read nor change the player's own
// files (a scenario, a screenshot); removed again with everything in it when this goes.
class ScratchDataDirectory {
public:
    ScratchDataDirectory();
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    // Empty when no directory could be made.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace Crashyard
