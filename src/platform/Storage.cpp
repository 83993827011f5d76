/*
 * Saves files so that an interrupted save does not damage the old content, reads them back, and
 * clears what interrupted saves leave behind. A save runs through a fixed chain of file system
 * steps, and the first failure ends it with a log line and false. The cleanup finds leftovers by
 * the same name prefix the save gives its temporaries. Each operation takes the FileSystem to work
 * on, with an overload that passes the default one.
 */
#include "platform/Storage.h"

#include <filesystem>

#include "platform/Log.h"

namespace Platform {

namespace {

// Shared by WriteFileAtomic and RemoveLeftoverTemporaries; if the two used different text,
// leftovers would not be found.
constexpr std::string_view kTemporarySuffix = ".tmp-";

void LogSaveFailure(const std::string& path, std::string_view step, const FsError& error) {
    Log::Error("Storage: saving " + path + " failed at " + std::string(step) + ": " + error.text);
}

// A temporary that cannot be removed stays until the next start clears leftovers.
void RemoveTemporary(FileSystem& fileSystem, const std::string& temporaryPath) {
    const FsStatus removed = fileSystem.Remove(temporaryPath);
    if (!removed) {
        Log::Error("Storage: could not remove the temporary " + temporaryPath + ": " +
                   removed.Error().text);
    }
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
    return (std::filesystem::path(directory) / std::filesystem::path(name)).string();
}

bool WriteFileAtomic(FileSystem& fileSystem, const std::string& path, std::string_view content) {
    const std::filesystem::path target(path);
    const std::string fileName = target.filename().string();
    // A path such as "saves/" ends here, before anything is created.
    if (fileName.empty()) {
        Log::Error("Storage: cannot save " + path + ": it names no file");
        return false;
    }
    // A bare "a.json" has no parent, so the current directory stands in. The temporary must sit
    // beside the target, because a rename cannot replace a file across file systems.
    const std::string directory =
        target.has_parent_path() ? target.parent_path().string() : std::string(".");

    // Each save gets a new temporary: after a failed flush the old one's data cannot be trusted.
    FsResult<TemporaryFile> created =
        fileSystem.CreateTemporary(directory, fileName + std::string(kTemporarySuffix));
    if (!created) {
        LogSaveFailure(path, "creating the temporary file", created.Error());
        return false;
    }
    const TemporaryFile temporary = std::move(created).Value();

    // Common exit for failures between creation and rename. It logs first, then closes the handle
    // if needed, then removes the temporary; the result of that close is ignored because the save
    // has already failed.
    const auto abandon = [&](std::string_view step, const FsError& error, bool stillOpen) {
        LogSaveFailure(path, step, error);
        if (stillOpen) {
            fileSystem.Close(temporary.handle);
        }
        RemoveTemporary(fileSystem, temporary.path);
        return false;
    };

    if (const FsStatus written = fileSystem.Write(temporary.handle, content); !written) {
        return abandon("writing", written.Error(), true);
    }
    // Must come before the rename; otherwise a power cut could leave the new name on data that
    // never reached the disk.
    if (const FsStatus synced = fileSystem.Sync(temporary.handle); !synced) {
        return abandon("flushing to disk", synced.Error(), true);
    }
    if (const FsStatus closed = fileSystem.Close(temporary.handle); !closed) {
        // Passes false so that the handle is not closed a second time.
        return abandon("closing", closed.Error(), false);
    }
    if (const FsStatus renamed = fileSystem.Rename(temporary.path, path); !renamed) {
        return abandon("renaming over the old file", renamed.Error(), false);
    }
    if (const FsStatus flushed = fileSystem.SyncDirectory(directory); !flushed) {
        // Does not go through abandon: the temporary now bears the target's name, so there is
        // nothing left to remove.
        LogSaveFailure(path, "flushing the directory", flushed.Error());
        return false;
    }
    return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view content) {
    return WriteFileAtomic(DefaultFileSystem(), path, content);
}

FsResult<std::string> ReadFile(FileSystem& fileSystem, const std::string& path,
                               const ReadLimits& limits) {
    FsResult<std::string> read = fileSystem.ReadFile(path, limits);
    // Only decides about logging; the caller gets the result unchanged either way.
    if (!read && !read.Error().NotFound()) {
        Log::Error("Storage: reading " + path + " failed: " + read.Error().text);
    }
    return read;
}

FsResult<std::string> ReadFile(const std::string& path, const ReadLimits& limits) {
    return ReadFile(DefaultFileSystem(), path, limits);
}

// Must not run while a save of the same file is under way, since its live temporary matches the
// prefix too. A missing directory counts as nothing to clean.
void RemoveLeftoverTemporaries(FileSystem& fileSystem, const std::string& directory,
                               const std::string& fileName) {
    const FsResult<std::vector<std::string>> names = fileSystem.List(directory);
    if (!names) {
        if (!names.Error().NotFound()) {
            Log::Error("Storage: could not look for leftover temporaries in " + directory + ": " +
                       names.Error().text);
        }
        return;
    }
    const std::string prefix = fileName + std::string(kTemporarySuffix);
    for (const std::string& name : names.Value()) {
        // For "a.json" the prefix is "a.json.tmp-", so the saved file itself is passed over.
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string path = JoinPath(directory, name);
        Log::Warning("Storage: removing " + path + ", left by an interrupted save");
        RemoveTemporary(fileSystem, path);
    }
}

void RemoveLeftoverTemporaries(const std::string& directory, const std::string& fileName) {
    RemoveLeftoverTemporaries(DefaultFileSystem(), directory, fileName);
}

}  // namespace Platform
