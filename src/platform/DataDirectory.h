#pragma once

#include <string>

#include "platform/FileSystem.h"

namespace Platform {

// Where the player's files live, private to this user. The first that is set wins: the
// executable's `--data-dir DIR`, then CRASHYARD_DATA_DIR, then the per-user data location
// ($XDG_DATA_HOME/Crashyard/Crashyard, or $HOME/.local/share/Crashyard/Crashyard when
// XDG_DATA_HOME is unset, empty or relative).
class DataDirectory {
public:
    // What the choice is made from; empty means "not set".
    struct Sources {
        std::string overridePath;
        std::string environmentPath;
        std::string xdgDataHome;
        std::string home;
    };

    static void SetOverride(std::string path);
    static void ClearOverride();

    // The sources as this process sees them now.
    static Sources CurrentSources();
    // The directory chosen from `sources`, without touching the disk; empty when nothing
    // names one.
    static std::string Resolve(const Sources& sources);

    // The directory, created with mode 0700 when missing. If it cannot be created an error is
    // logged and the path is returned anyway, so that later saves fail and log too.
    static std::string Path(FileSystem& fileSystem = DefaultFileSystem());

    // Makes a data directory (and any parent missing) with mode 0700, whoever asks for it: the
    // game, or a tool that names one. What fails is logged; false then.
    static bool CreatePrivate(const std::string& path,
                              FileSystem& fileSystem = DefaultFileSystem());
};

}  // namespace Platform
