#include "flow/PlayerDataFile.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "flow/PlayerDataJson.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Crashyard {

namespace {

// Names both the backup's staging link and the save's temporaries start with, so that
// start-up clears whichever an interrupted save left.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr int kMostDamagedCopies = 10000;

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) {
        joined += joined.empty() ? "" : ", ";
        joined += key;
    }
    return joined;
}

std::string DescribeRepair(const PlayerDataReading& reading) {
    std::string text;
    if (!reading.unusableKeys.empty()) {
        text += "unusable values for " + JoinKeys(reading.unusableKeys);
    }
    if (!reading.missingKeys.empty()) {
        text += text.empty() ? "" : "; ";
        text += "no " + JoinKeys(reading.missingKeys);
    }
    if (reading.bytesAfterTheObject) {
        text += text.empty() ? "" : "; ";
        text += "NUL bytes after the record";
    }
    return text;
}

}  // namespace

PlayerDataFile::PlayerDataFile(Platform::FileSystem& fileSystem, std::string path)
    : fileSystem_(fileSystem), path_(std::move(path)) {
    const std::filesystem::path asPath(path_);
    fileName_ = asPath.filename().string();
    directory_ = asPath.has_parent_path() ? asPath.parent_path().string() : std::string(".");
}

PlayerDataFile::Loaded PlayerDataFile::Load() {
    Platform::RemoveLeftoverTemporaries(fileSystem_, directory_, fileName_);
    Found file = Read(path_);
    if (file.record) {
        return {Source::File, std::move(file.record)};
    }
    const bool fileDamaged = file.damage.has_value();
    damagedFile_ = std::move(file.damage);
    SetAside(path_, damagedFile_);

    // Also when the file is missing: were the backup left unread, the next saves would replace
    // the progress it holds.
    Found backup = Read(BackupPath());
    if (backup.record) {
        return {Source::Backup, std::move(backup.record)};
    }
    if (!fileDamaged && !backup.damage) {
        return {};  // a first launch
    }
    damagedBackup_ = std::move(backup.damage);
    SetAside(BackupPath(), damagedBackup_);
    Platform::Log::Info("Player data: no usable save is left; starting as on a first launch.");
    return {};
}

PlayerDataFile::Found PlayerDataFile::Read(const std::string& path) {
    const Platform::FsResult<std::string> read =
        fileSystem_.ReadFile(path, Platform::ReadLimits{MaxFileBytes});
    if (!read) {
        if (read.Error().NotFound()) {
            return {};
        }
        return {std::nullopt, "it cannot be read: " + read.Error().text};
    }
    PlayerDataReading reading = ParsePlayerData(read.Value());
    if (!reading.record) {
        return {std::nullopt, std::move(reading.problem)};
    }
    if (reading.Repaired()) {
        KeepCopyOfRepairedFile(path, read.Value(), DescribeRepair(reading));
    }
    return {std::move(reading.record), std::nullopt};
}

void PlayerDataFile::KeepCopyOfRepairedFile(const std::string& path, const std::string& content,
                                            const std::string& whatWasWrong) {
    const std::optional<std::string> copyPath = FreeDamagedName();
    if (copyPath && Platform::WriteFileAtomic(fileSystem_, *copyPath, content)) {
        Platform::Log::Error("Player data: " + path + " was read in part (" + whatWasWrong +
                             "); those fields start as for a new player, and the file as it was "
                             "is kept as " +
                             *copyPath);
        return;
    }
    Platform::Log::Error("Player data: " + path + " was read in part (" + whatWasWrong +
                         "); those fields start as for a new player, and no copy of the file "
                         "as it was could be kept");
}

bool PlayerDataFile::SetAside(const std::string& path, std::optional<std::string>& damage) {
    if (!damage) {
        return true;
    }
    const std::optional<std::string> asidePath = FreeDamagedName();
    if (!asidePath) {
        return false;
    }
    const Platform::FsStatus moved = fileSystem_.Rename(path, *asidePath);
    if (!moved) {
        Platform::Log::Error("Player data: " + path + " cannot be used (" + *damage +
                             ") nor moved aside (" + moved.Error().text +
                             "); it stays, and no save will replace it");
        return false;
    }
    // Without this flush a power cut could bring the damaged file back in place.
    if (const Platform::FsStatus flushed = fileSystem_.SyncDirectory(directory_); !flushed) {
        Platform::Log::Error("Player data: flushing " + directory_ +
                             " failed: " + flushed.Error().text);
    }
    Platform::Log::Error("Player data: " + path + " cannot be used (" + *damage +
                         "); it was moved to " + *asidePath);
    damage.reset();
    return true;
}

std::optional<std::string> PlayerDataFile::FreeDamagedName() {
    for (int number = 1; number <= kMostDamagedCopies; ++number) {
        std::string candidate = path_ + ".damaged-" + std::to_string(number);
        const Platform::FsResult<bool> exists = fileSystem_.Exists(candidate);
        if (!exists) {
            Platform::Log::Error("Player data: cannot look for a free name beside " + path_ + ": " +
                                 exists.Error().text);
            return std::nullopt;
        }
        if (!exists.Value()) {
            return candidate;
        }
    }
    Platform::Log::Error("Player data: every name for keeping a damaged copy of " + path_ +
                         " is taken");
    return std::nullopt;
}

bool PlayerDataFile::Save(const PlayerData& record) {
    if (!SetAside(path_, damagedFile_)) {
        Platform::Log::Error("Player data: not saved, so as not to replace " + path_);
        return false;
    }
    const std::string content = SerializePlayerData(record);
    if (content.size() > MaxFileBytes) {
        Platform::Log::Error("Player data: not saved: the record takes " +
                             std::to_string(content.size()) +
                             " bytes, more than the next launch would read");
        return false;
    }
    // A damaged backup that cannot be moved aside stays as it is; the save goes ahead without
    // refreshing it.
    if (SetAside(BackupPath(), damagedBackup_)) {
        RefreshBackup();
    }
    return Platform::WriteFileAtomic(fileSystem_, path_, content);
}

// A failure here costs only the backup's freshness, never the save itself: it is logged and the
// save goes ahead.
void PlayerDataFile::RefreshBackup() {
    const std::string staging = path_ + std::string(kTemporaryInfix) + "bak";
    if (!RemoveIfPresent(staging)) {
        return;
    }
    const Platform::FsStatus linked = fileSystem_.Link(path_, staging);
    if (!linked) {
        if (!linked.Error().NotFound()) {  // not found: nothing saved yet, nothing to keep
            CopyToBackup(linked.Error());
        }
        return;
    }
    // The rename swaps the backup in one step: the old backup stays until the new one is there.
    if (const Platform::FsStatus renamed = fileSystem_.Rename(staging, BackupPath()); !renamed) {
        Platform::Log::Error("Player data: cannot keep the previous save: " + renamed.Error().text);
        RemoveIfPresent(staging);
    }
}

// Some file systems (a memory card's, Node's under WebAssembly) have no hard links: the backup is
// then a copy, written as safely as a save. Those say so even before the first save, when there
// is nothing to keep yet.
void PlayerDataFile::CopyToBackup(const Platform::FsError& linkError) {
    const Platform::FsResult<std::string> previous =
        fileSystem_.ReadFile(path_, Platform::ReadLimits{MaxFileBytes});
    if (!previous && previous.Error().NotFound()) {
        return;
    }
    if (!previous) {
        Platform::Log::Error("Player data: cannot keep the previous save: " + linkError.text +
                             "; " + previous.Error().text);
        return;
    }
    if (!Platform::WriteFileAtomic(fileSystem_, BackupPath(), previous.Value())) {
        Platform::Log::Error("Player data: cannot keep the previous save: " + linkError.text);
    }
}

bool PlayerDataFile::RemoveIfPresent(const std::string& path) {
    const Platform::FsStatus removed = fileSystem_.Remove(path);
    if (!removed && !removed.Error().NotFound()) {
        Platform::Log::Error("Player data: cannot remove " + path + ": " + removed.Error().text);
        return false;
    }
    return true;
}

bool PlayerDataFile::Exists() {
    const Platform::FsResult<bool> exists = fileSystem_.Exists(path_);
    if (!exists) {
        Platform::Log::Error("Player data: cannot tell whether " + path_ +
                             " exists: " + exists.Error().text);
        return false;
    }
    return exists.Value();
}

bool PlayerDataFile::Clear() {
    // The backup goes too: were it left, a later damaged file would bring the cleared player back.
    const bool backupGone = RemoveIfPresent(BackupPath());
    const bool fileGone = RemoveIfPresent(path_);
    if (const Platform::FsStatus flushed = fileSystem_.SyncDirectory(directory_); !flushed) {
        Platform::Log::Error("Player data: flushing " + directory_ +
                             " failed: " + flushed.Error().text);
    }
    return backupGone && fileGone;
}

}  // namespace Crashyard
