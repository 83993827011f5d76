#pragma once

#include <sys/types.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// Why a file-system step failed: the errno it reported and a text for the log.
struct FsError {
    int code = 0;
    std::string text;
    bool NotFound() const { return code == ENOENT; }
};

// The outcome of one file-system step: its value, or why it failed.
template <typename T>
class FsResult {
public:
    FsResult(T value) : value_(std::move(value)) {}
    FsResult(FsError error) : error_(std::move(error)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return *value_; }
    T&& Value() && { return std::move(*value_); }
    const FsError& Error() const { return error_; }

private:
    std::optional<T> value_;
    FsError error_;
};

// The value of a step that only succeeds or fails.
struct FsDone {};
using FsStatus = FsResult<FsDone>;
inline FsStatus FsOk() {
    return FsDone{};
}

// Whether a read goes through a symbolic link in the file's place.
enum class LinkPolicy {
    // The game's own files are never links: one in their place could lead out of the data
    // directory, to anything at all.
    Refuse,
    // A file a person names (a scenario, the settings server's file) may be one, like any path
    // they type.
    Follow,
};

// What a reader takes for one of its files. Anything else fails the read at once: a file larger
// than `maxBytes` (EFBIG), anything but a regular file, such as a FIFO, a device or a directory
// (EINVAL), or a link that is refused (ELOOP). None of them is waited on or read without end.
struct ReadLimits {
    std::size_t maxBytes = 0;
    LinkPolicy links = LinkPolicy::Refuse;
};

// An open file descriptor as the file system hands it out; closed only through Close().
struct FileHandle {
    int descriptor = -1;
};

struct TemporaryFile {
    FileHandle handle;
    std::string path;
};

enum class FsOperation {
    Read,
    CreateTemporary,
    Write,
    Sync,
    Close,
    Rename,
    SyncDirectory,
    Remove,
    List,
    Exists,
    CreateDirectories,
    SetMode,
    Link,
};

inline constexpr std::array kAllFsOperations = {
    FsOperation::Read,
    FsOperation::CreateTemporary,
    FsOperation::Write,
    FsOperation::Sync,
    FsOperation::Close,
    FsOperation::Rename,
    FsOperation::SyncDirectory,
    FsOperation::Remove,
    FsOperation::List,
    FsOperation::Exists,
    FsOperation::CreateDirectories,
    FsOperation::SetMode,
    FsOperation::Link,
};

std::string_view ToString(FsOperation operation);

// Every file the game touches goes through this, so that a test can make any single step fail
// the way a full disk or a pulled battery would.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The whole file, if it is one that `limits` allow. Error().NotFound() tells a file that is
    // not there from one that cannot be read.
    virtual FsResult<std::string> ReadFile(const std::string& path, const ReadLimits& limits) = 0;
    // A new, uniquely named file `directory/prefixXXXXXX`, readable by this user only (0600).
    virtual FsResult<TemporaryFile> CreateTemporary(const std::string& directory,
                                                    const std::string& prefix) = 0;
    // All of the bytes, or a failure.
    virtual FsStatus Write(FileHandle handle, std::string_view bytes) = 0;
    // Flushes the file's data to the disk. Never retried: after a failure the data is lost.
    virtual FsStatus Sync(FileHandle handle) = 0;
    // The handle is gone afterwards, even when this reports a failure.
    virtual FsStatus Close(FileHandle handle) = 0;
    virtual FsStatus Rename(const std::string& from, const std::string& to) = 0;
    // Makes a rename in that directory survive a power cut.
    virtual FsStatus SyncDirectory(const std::string& directory) = 0;
    virtual FsStatus Remove(const std::string& path) = 0;
    // The names in the directory (without "." and ".."), sorted.
    virtual FsResult<std::vector<std::string>> List(const std::string& directory) = 0;
    virtual FsResult<bool> Exists(const std::string& path) = 0;
    // Like `mkdir -p`; directories it creates get `mode`.
    virtual FsStatus CreateDirectories(const std::string& path, mode_t mode) = 0;
    virtual FsStatus SetMode(const std::string& path, mode_t mode) = 0;
    // A second name for an existing file (a hard link); fails when `newPath` exists.
    virtual FsStatus Link(const std::string& existingPath, const std::string& newPath) = 0;
};

class PosixFileSystem final : public FileSystem {
public:
    FsResult<std::string> ReadFile(const std::string& path, const ReadLimits& limits) override;
    FsResult<TemporaryFile> CreateTemporary(const std::string& directory,
                                            const std::string& prefix) override;
    FsStatus Write(FileHandle handle, std::string_view bytes) override;
    FsStatus Sync(FileHandle handle) override;
    FsStatus Close(FileHandle handle) override;
    FsStatus Rename(const std::string& from, const std::string& to) override;
    FsStatus SyncDirectory(const std::string& directory) override;
    FsStatus Remove(const std::string& path) override;
    FsResult<std::vector<std::string>> List(const std::string& directory) override;
    FsResult<bool> Exists(const std::string& path) override;
    FsStatus CreateDirectories(const std::string& path, mode_t mode) override;
    FsStatus SetMode(const std::string& path, mode_t mode) override;
    FsStatus Link(const std::string& existingPath, const std::string& newPath) override;
};

// The real file system, shared by the whole process, unless the backend the game runs on keeps
// files its own way (the browser, in IndexedDB) and put that in its place.
FileSystem& DefaultFileSystem();
void ReplaceDefaultFileSystem(FileSystem& fileSystem);

}  // namespace Platform
