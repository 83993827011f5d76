/*
 * Carries out file operations with POSIX calls and turns a failing errno into an FsError holding
 * the code and a readable text, so callers get results instead of exceptions for failed system
 * calls. A handle from CreateTemporary goes on to Write and Sync and ends in Close; Rename then
 * puts the file in place and SyncDirectory makes that new name durable. The operations keep no
 * state between calls. The one shared variable is the pointer that lets another file system stand
 * in for the built-in one.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace Platform {

namespace {

// Builds "call path: message", for example "open /a/b: No such file or directory" for ENOENT; an
// empty path drops out together with its space.
FsError ErrorFrom(int code, std::string_view call, std::string_view path) {
    std::string text(call);
    if (!path.empty()) {
        text += ' ';
        text += path;
    }
    text += ": ";
    text += std::generic_category().message(code);
    return FsError{code, std::move(text)};
}

// Reads errno, so call it straight after the failing call, before any cleanup that could overwrite
// the value.
FsError LastError(std::string_view call, std::string_view path = {}) {
    return ErrorFrom(errno, call, path);
}

// For refusals decided here, or where the system's own message for `code` would not tell the
// reader what was wrong.
FsError ErrorWithText(int code, std::string_view call, std::string_view path,
                      std::string_view what) {
    return FsError{code, std::string(call) + ' ' + std::string(path) + ": " + std::string(what)};
}

// Closes a descriptor that was only read from, whichever way the read ends.
class ReadOnlyDescriptor {
public:
    explicit ReadOnlyDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~ReadOnlyDescriptor() { ::close(descriptor_); }
    // A copy would close the same descriptor number twice, and by then the number may belong to
    // another open file.
    ReadOnlyDescriptor(const ReadOnlyDescriptor&) = delete;
    ReadOnlyDescriptor& operator=(const ReadOnlyDescriptor&) = delete;

private:
    int descriptor_;
};

// stat follows links, so a symbolic link to a directory counts as a directory.
FsResult<bool> IsDirectory(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return LastError("stat", path);
    }
    return S_ISDIR(info.st_mode);
}

}  // namespace

std::string_view ToString(FsOperation operation) {
    switch (operation) {
        case FsOperation::Read:
            return "read";
        case FsOperation::CreateTemporary:
            return "create temporary";
        case FsOperation::Write:
            return "write";
        case FsOperation::Sync:
            return "sync";
        case FsOperation::Close:
            return "close";
        case FsOperation::Rename:
            return "rename";
        case FsOperation::SyncDirectory:
            return "sync directory";
        case FsOperation::Remove:
            return "remove";
        case FsOperation::List:
            return "list";
        case FsOperation::Exists:
            return "exists";
        case FsOperation::CreateDirectories:
            return "create directories";
        case FsOperation::SetMode:
            return "set mode";
        case FsOperation::Link:
            return "link";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

FsResult<std::string> PosixFileSystem::ReadFile(const std::string& path, const ReadLimits& limits) {
    // Non-blocking, so that opening a FIFO in the file's place returns at once and fstat can turn
    // it down; reads of a regular file are not affected.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    // O_NOFOLLOW concerns the last path component only; links among the parent directories are
    // still followed.
    if (limits.links == LinkPolicy::Refuse) {
        flags |= O_NOFOLLOW;
    }
    const int descriptor = ::open(path.c_str(), flags);
    if (descriptor < 0) {
        if (errno == ELOOP && limits.links == LinkPolicy::Refuse) {
            return ErrorWithText(ELOOP, "open", path, "a symbolic link, not followed");
        }
        return LastError("open", path);
    }
    // Nothing is written through this descriptor, so a failed close loses nothing.
    const ReadOnlyDescriptor closer(descriptor);
    // Asks about the open descriptor, not the path, so the checks hold for the very file being
    // read even if the path is renamed meanwhile.
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return LastError("fstat", path);
    }
    if (!S_ISREG(info.st_mode)) {
        return ErrorWithText(EINVAL, "open", path, "not a regular file");
    }
    const auto tooLarge = [&] {
        return ErrorWithText(EFBIG, "read", path,
                             "larger than " + std::to_string(limits.maxBytes) + " bytes");
    };
    // Turns down a file already known to be too large before reading any of it.
    if (static_cast<std::uintmax_t>(info.st_size) > limits.maxBytes) {
        return tooLarge();
    }
    // One byte more than allowed is read at most, so a file that grows while it is read is
    // turned down too.
    std::string content;
    std::array<char, 64 * 1024> buffer{};
    while (content.size() <= limits.maxBytes) {
        // With maxBytes 100000 the first read asks for 65536 bytes and, if filled, the second for
        // 34465. A file of exactly 100000 bytes delivers 34464 there, then a read of 1 byte finds
        // the end and the content is returned; one more byte makes 100001 and ends the loop as too
        // large.
        const std::size_t wanted = std::min(buffer.size(), limits.maxBytes + 1 - content.size());
        const ssize_t count = ::read(descriptor, buffer.data(), wanted);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError("read", path);
        }
        // End of file is the only successful way out; a short read just goes round again.
        if (count == 0) {
            return content;
        }
        content.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return tooLarge();
}

FsResult<TemporaryFile> PosixFileSystem::CreateTemporary(const std::string& directory,
                                                         const std::string& prefix) {
    std::string path = directory;
    // An empty directory adds no slash, which would otherwise turn a relative name into one under
    // the root.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += prefix;
    path += "XXXXXX";
    // mkstemp creates the file with mode 0600 and fills in the X's.
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0) {
        return LastError("mkstemp", path);
    }
    // The descriptor is open and now the caller's to close.
    return TemporaryFile{FileHandle{descriptor}, std::move(path)};
}

FsStatus PosixFileSystem::Write(FileHandle handle, std::string_view bytes) {
    // write may take only part: if 4 of 10 bytes go out, the loop continues with the other 6.
    // Empty input succeeds without a system call, and a failure can leave the earlier bytes in the
    // file.
    while (!bytes.empty()) {
        const ssize_t count = ::write(handle.descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastError("write");
        }
        if (count == 0) {
            // A count of 0 sets no errno, so a code is chosen here; without this exit the loop
            // could spin forever.
            return ErrorFrom(EIO, "write", "(no progress)");
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return FsOk();
}

FsStatus PosixFileSystem::Sync(FileHandle handle) {
#if defined(__APPLE__)
    // Plain fsync on Apple systems leaves the data in the drive's cache.
    if (::fcntl(handle.descriptor, F_FULLFSYNC) == 0) {
        return FsOk();
    }
#endif
    // After a failed fsync the kernel may already have dropped the dirty pages, so asking again
    // could report success for data that is gone: no retry, not even on EINTR.
    if (::fsync(handle.descriptor) != 0) {
        return LastError("fsync");
    }
    return FsOk();
}

FsStatus PosixFileSystem::Close(FileHandle handle) {
    // The descriptor is released even when close fails; EINTR leaves it closed on Linux, and the
    // data was flushed before, so it is not an error.
    if (::close(handle.descriptor) != 0 && errno != EINTR) {
        return LastError("close");
    }
    return FsOk();
}

FsStatus PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    // Replaces an existing `to` in one step, so others see either the old file or the new one.
    // Both paths must be on the same file system.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return LastError("rename", from + " -> " + to);
    }
    return FsOk();
}

FsStatus PosixFileSystem::SyncDirectory(const std::string& directory) {
    // fsync needs a descriptor, and a directory can only be opened for reading.
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return LastError("open", directory);
    }
    if (::fsync(descriptor) != 0) {
        // Taken before close, which may change errno.
        FsError error = LastError("fsync", directory);
        ::close(descriptor);
        return error;
    }
    ::close(descriptor);
    return FsOk();
}

FsStatus PosixFileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        return LastError("unlink", path);
    }
    return FsOk();
}

FsResult<std::vector<std::string>> PosixFileSystem::List(const std::string& directory) {
    DIR* stream = ::opendir(directory.c_str());
    if (stream == nullptr) {
        return LastError("opendir", directory);
    }
    std::vector<std::string> names;
    for (;;) {
        // readdir returns null both at the end and on failure; only errno tells them apart, so it
        // is cleared before every call.
        errno = 0;
        const dirent* entry = ::readdir(stream);
        if (entry == nullptr) {
            if (errno != 0) {
                FsError error = LastError("readdir", directory);
                ::closedir(stream);
                return error;
            }
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            // Copies the name, because the entry's memory may be reused by the next readdir or
            // freed by closedir.
            names.emplace_back(name);
        }
    }
    ::closedir(stream);
    // readdir promises no order. The sort compares bytes, so "10" comes before "9".
    std::sort(names.begin(), names.end());
    return names;
}

FsResult<bool> PosixFileSystem::Exists(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        return true;
    }
    // ENOTDIR means a parent in the path is not a directory, so nothing can exist there. Other
    // errors, such as EACCES, leave the answer unknown and are reported.
    if (errno == ENOENT || errno == ENOTDIR) {
        return false;
    }
    return LastError("stat", path);
}

FsStatus PosixFileSystem::CreateDirectories(const std::string& path, mode_t mode) {
    if (path.empty()) {
        return ErrorFrom(ENOENT, "mkdir", "(empty path)");
    }
    // Each prefix that ends before a '/' and the whole path, from the root down.
    std::size_t end = 0;
    while (end != std::string::npos) {
        // Searching from end + 1 steps over a leading slash: "/a/b" gives "/a", then "/a/b" when
        // find returns npos. For "a//b" the part "a/" is skipped below, as is the whole path when
        // it ends in a slash.
        end = path.find('/', end + 1);
        const std::string part = path.substr(0, end);
        if (part.empty() || part.back() == '/') {
            continue;
        }
        if (::mkdir(part.c_str(), mode) == 0) {
            continue;
        }
        // Trying mkdir first and accepting EEXIST tolerates another process creating the directory
        // at the same moment. EEXIST is also reported for a plain file, hence the check that
        // follows. Existing directories keep their mode.
        if (errno != EEXIST) {
            return LastError("mkdir", part);
        }
        const FsResult<bool> isDirectory = IsDirectory(part);
        if (!isDirectory) {
            return isDirectory.Error();
        }
        if (!isDirectory.Value()) {
            return ErrorFrom(ENOTDIR, "mkdir", part);
        }
    }
    return FsOk();
}

FsStatus PosixFileSystem::SetMode(const std::string& path, mode_t mode) {
    // Unlike the mode given to mkdir, this one is not reduced by the umask.
    if (::chmod(path.c_str(), mode) != 0) {
        return LastError("chmod", path);
    }
    return FsOk();
}

FsStatus PosixFileSystem::Link(const std::string& existingPath, const std::string& newPath) {
    // Unlike Rename, this never replaces an existing `newPath`.
    if (::link(existingPath.c_str(), newPath.c_str()) != 0) {
        return LastError("link", existingPath + " -> " + newPath);
    }
    return FsOk();
}

namespace {
FileSystem* replacedDefault = nullptr;
}  // namespace

FileSystem& DefaultFileSystem() {
    // Built on the first call. The replacement is looked up on every call, so a reference obtained
    // earlier still leads to the previous file system.
    static PosixFileSystem fileSystem;
    return replacedDefault != nullptr ? *replacedDefault : fileSystem;
}

void ReplaceDefaultFileSystem(FileSystem& fileSystem) {
    // Only the address is kept: the object must outlive every later use through DefaultFileSystem.
    replacedDefault = &fileSystem;
}

}  // namespace Platform
