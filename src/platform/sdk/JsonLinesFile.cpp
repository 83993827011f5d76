#include "platform/sdk/JsonLinesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/DataDirectory.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform::Sdk {

namespace {

constexpr mode_t kPrivateFileMode = 0600;

// One write(2) of a whole line to a file opened for appending: lines of several writers never
// interleave, and nothing before the line can be lost. Only a regular file of the data directory
// takes lines: opening without waiting and without following a link, a FIFO or a link in its
// place can neither hold the game up nor lead its lines elsewhere.
bool AppendBytes(const std::string& path, const std::string& bytes) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
               kPrivateFileMode);
    if (descriptor < 0) {
        Log::Error("Cannot open \"" + path + "\" to add a line: " + std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("Cannot add a line to \"" + path + "\": it is not a regular file");
        ::close(descriptor);
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        const ssize_t result = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            Log::Error("Cannot add a line to \"" + path + "\": " + std::strerror(errno));
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(result);
    }
    ::close(descriptor);
    return ok;
}

}  // namespace

std::string JsonLinesFile::Path() const {
    return JoinPath(DataDirectory::Path(), fileName_);
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    Written.Raise(line);
    return AppendBytes(Path(), DumpCompact(line) + "\n");
}

}  // namespace Platform::Sdk
