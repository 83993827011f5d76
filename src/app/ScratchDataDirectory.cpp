/*
 * Makes a uniquely named directory under the system's temporary directory and deletes the whole
 * tree on destruction.
 */
#include "app/ScratchDataDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace Crashyard {

ScratchDataDirectory::ScratchDataDirectory() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "crashyard-scratch-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real path.
    if (!error && mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchDataDirectory::~ScratchDataDirectory() {
    if (!path_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

}  // namespace Crashyard
