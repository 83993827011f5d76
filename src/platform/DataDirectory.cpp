/*
 * Chooses the directory for saved files and creates it. Path gathers the candidates with
 * CurrentSources, lets Resolve pick the first usable one, and then makes that directory. Resolve
 * works from its argument alone, while the override is shared by the whole process and read anew
 * by each CurrentSources call, so it has to be set before the first Path call that should follow
 * it.
 */
#include "platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {

namespace {

constexpr mode_t kPrivateDirectoryMode = 0700;
constexpr const char* kEnvironmentVariable = "CRASHYARD_DATA_DIR";

// A local static is built on first use, so the override can be set at any point of start-up.
std::string& OverridePath() {
    static std::string path;
    return path;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// A session started without HOME (a service, some launchers) still has a home in the user
// database.
std::string HomeFromUserDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it names no limit, and the buffer then gets 16384 bytes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with found left null, so both are tested.
    // pw_dir points into buffer and is copied into the returned string before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

void DataDirectory::SetOverride(std::string path) {
    OverridePath() = std::move(path);
}

void DataDirectory::ClearOverride() {
    OverridePath().clear();
}

DataDirectory::Sources DataDirectory::CurrentSources() {
    Sources sources;
    sources.overridePath = OverridePath();
    sources.environmentPath = Environment(kEnvironmentVariable);
    sources.xdgDataHome = Environment("XDG_DATA_HOME");
    sources.home = Environment("HOME");
    if (sources.home.empty()) {
        sources.home = HomeFromUserDatabase();
    }
    return sources;
}

// With XDG_DATA_HOME=data and HOME=/home/user, the relative value is passed over and the result
// lies under /home/user/.local/share.
std::string DataDirectory::Resolve(const Sources& sources) {
    if (!sources.overridePath.empty()) {
        return sources.overridePath;
    }
    if (!sources.environmentPath.empty()) {
        return sources.environmentPath;
    }
    // The XDG base directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (!sources.xdgDataHome.empty() && sources.xdgDataHome.front() == '/') {
        return JoinPath(sources.xdgDataHome, "Crashyard/Crashyard");
    }
    if (!sources.home.empty()) {
        return JoinPath(sources.home, ".local/share/Crashyard/Crashyard");
    }
    return {};
}

std::string DataDirectory::Path(FileSystem& fileSystem) {
    std::string path = Resolve(CurrentSources());
    if (path.empty()) {
        Log::Error("DataDirectory: no home directory is known; saving in the working directory");
        return ".";
    }
    CreatePrivate(path, fileSystem);
    return path;
}

bool DataDirectory::CreatePrivate(const std::string& path, FileSystem& fileSystem) {
    const FsStatus created = fileSystem.CreateDirectories(path, kPrivateDirectoryMode);
    if (!created) {
        Log::Error("DataDirectory: could not create " + path + ": " + created.Error().text);
    }
    return static_cast<bool>(created);
}

}  // namespace Platform
