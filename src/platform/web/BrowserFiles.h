#pragma once

#include <set>
#include <string>

#include "platform/FileSystem.h"

namespace Platform::Web {

// The player's files in a browser. They are read and written in the page's memory as on any
// disk, through the same steps (a temporary file, a rename over the old one, the directory
// flushed); a flushed directory is then kept in IndexedDB whole, its files in one record written
// in one transaction, at the end of the frame. So a save and the backup it refreshed land
// together or not at all, and a tab closed mid-save leaves the record as it was before. The page
// puts the kept files back into memory before the game starts.
class BrowserFiles final : public FileSystem {
public:
    static BrowserFiles& Shared();

    // Writes what was flushed since the last call to IndexedDB.
    void PersistChanges();

    FsResult<std::string> ReadFile(const std::string& path, const ReadLimits& limits) override {
        return memory_.ReadFile(path, limits);
    }
    FsResult<TemporaryFile> CreateTemporary(const std::string& directory,
                                            const std::string& prefix) override {
        return memory_.CreateTemporary(directory, prefix);
    }
    FsStatus Write(FileHandle handle, std::string_view bytes) override {
        return memory_.Write(handle, bytes);
    }
    FsStatus Sync(FileHandle handle) override { return memory_.Sync(handle); }
    FsStatus Close(FileHandle handle) override { return memory_.Close(handle); }
    FsStatus Rename(const std::string& from, const std::string& to) override {
        return memory_.Rename(from, to);
    }
    FsStatus SyncDirectory(const std::string& directory) override;
    FsStatus Remove(const std::string& path) override { return memory_.Remove(path); }
    FsResult<std::vector<std::string>> List(const std::string& directory) override {
        return memory_.List(directory);
    }
    FsResult<bool> Exists(const std::string& path) override { return memory_.Exists(path); }
    FsStatus CreateDirectories(const std::string& path, mode_t mode) override {
        return memory_.CreateDirectories(path, mode);
    }
    FsStatus SetMode(const std::string& path, mode_t mode) override {
        return memory_.SetMode(path, mode);
    }
    // The page's memory has no hard links: the player's backup is then a copy.
    FsStatus Link(const std::string& existingPath, const std::string& newPath) override {
        return memory_.Link(existingPath, newPath);
    }

private:
    PosixFileSystem memory_;  // the page's in-memory file system
    std::set<std::string> flushed_;
};

}  // namespace Platform::Web
