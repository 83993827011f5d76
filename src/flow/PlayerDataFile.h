#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "flow/PlayerData.h"
#include "platform/FileSystem.h"

namespace Crashyard {

// The player's save on disk, kept so that no crash, full disk or bad file costs the player
// their progress:
// - a save is written to a temporary beside the file, flushed, renamed over it and the
//   directory flushed (Platform::WriteFileAtomic); a failure leaves the last save as it was;
// - before that, the save being replaced becomes "<file>.bak" through a hard link and a rename
//   (a copy where the disk has no hard links), so there is never a moment without a good save
//   under either name;
// - a save (the file or its backup) that cannot be read or holds no player's record is moved
//   aside to "<file>.damaged-N", never deleted, and the backup is used in the file's place, also
//   when the file is missing; a save that loads only in part (a value of the wrong type, a key
//   missing) is used, and a copy of it as it was is kept under that name too, since the next
//   save replaces it;
// - only a regular file of at most MaxFileBytes is read: anything else in a save's place (a
//   FIFO, a device, a link, a huge file) is a damaged save.
class PlayerDataFile {
public:
    // The record takes a few hundred bytes; the room above is for names of a megabyte, written
    // with every character escaped.
    static constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;

    enum class Source {
        File,     // the file itself
        Backup,   // the file is missing or could not be used; the previous save could
        Nothing,  // no save at all (a first launch), or none that could be used
    };

    struct Loaded {
        Source source = Source::Nothing;
        std::optional<PlayerData> record;  // set unless Source::Nothing
    };

    PlayerDataFile(Platform::FileSystem& fileSystem, std::string path);

    const std::string& Path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }

    // Clears what interrupted saves left behind, then reads the file, falling back to the
    // previous save.
    Loaded Load();
    // False when the save did not reach the disk; the last save is kept then.
    bool Save(const PlayerData& record);
    bool Exists();
    // Deletes the save and its backup; damaged files set aside stay. True when no save remains.
    bool Clear();

private:
    // One save as found on the disk: its record, or why it is of no use; neither when there is
    // no such file.
    struct Found {
        std::optional<PlayerData> record;
        std::optional<std::string> damage;
    };

    Found Read(const std::string& path);
    void KeepCopyOfRepairedFile(const std::string& path, const std::string& content,
                                const std::string& whatWasWrong);
    bool SetAside(const std::string& path, std::optional<std::string>& damage);
    std::optional<std::string> FreeDamagedName();
    void RefreshBackup();
    void CopyToBackup(const Platform::FsError& linkError);
    bool RemoveIfPresent(const std::string& path);

    Platform::FileSystem& fileSystem_;
    std::string path_;
    std::string directory_;
    std::string fileName_;
    // Why the file, or the backup, could not be used, while it still waits to be moved aside:
    // until it is, no save may replace it.
    std::optional<std::string> damagedFile_;
    std::optional<std::string> damagedBackup_;
};

}  // namespace Crashyard
