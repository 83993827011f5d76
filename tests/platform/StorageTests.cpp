/*
 * Checks that a save file is replaced as a whole or not at all, and that reading accepts regular
 * files within a size limit. A test works in its own temporary directory, through a wrapper around
 * the real disk that counts operations and fails the chosen ones. Results are then checked on the
 * disk itself: file content, names left in the directory, open descriptors and logged errors.
 * Clearing leftover temporaries is tested as the second half of a save whose own cleanup failed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/HostileFiles.h"
#include "platform/FaultyFileSystem.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace Platform {
namespace {

// The two saves differ in length as well as content, so a shortened or partly overwritten file
// shows up.
constexpr const char* kOldSave = R"({"coins":10,"bestScore":3})";
constexpr const char* kNewSave = R"({"coins":250,"bestScore":42,"skins":[1,2,3]})";
constexpr ReadLimits kSaveLimits{1024};

// Linux lists a process's open descriptors here. The count includes the one used for the listing
// itself, so only the difference between two calls means something.
int OpenDescriptorCount() {
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<int>(std::distance(begin(entries), end(entries)));
}

class Storage : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "storage-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, which is why the pattern is a
        // mutable string. A failure here keeps the test body from running.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        savePath_ = JoinPath(directory_, "player.json");
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    void Put(const std::string& name, const std::string& content) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when this returns.
        std::ofstream(JoinPath(directory_, name), std::ios::binary) << content;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is listed in no particular order; sorting makes the result comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string directory_;
    std::string savePath_;
    PosixFileSystem disk_;
    // Wraps disk_, which therefore has to be declared first. Tests read back through disk_ itself,
    // so those reads are neither counted nor made to fail.
    FaultyFileSystem faulty_{disk_};
};

TEST_F(Storage, WriteReplacesTheWholeFileAndReadGivesItBack) {
    ASSERT_TRUE(WriteFileAtomic(faulty_, savePath_, kNewSave));
    // The shorter save goes over the longer one, so a tail left from the first write would be
    // noticed.
    ASSERT_TRUE(WriteFileAtomic(faulty_, savePath_, kOldSave));
    const FsResult<std::string> read = ReadFile(faulty_, savePath_, kSaveLimits);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value(), kOldSave);
    EXPECT_EQ(Names(), std::vector<std::string>{"player.json"});
    // One flush of the file and one of its directory for each of the two writes.
    EXPECT_EQ(faulty_.Calls(FsOperation::Sync), 2);
    EXPECT_EQ(faulty_.Calls(FsOperation::SyncDirectory), 2);
}

TEST_F(Storage, WriteInterruptedAtAnyStepLeavesOldOrNewContentAndNoTemporary) {
    for (const bool hadSave : {true, false}) {
        for (const FsOperation step : kAllFsOperations) {
            SCOPED_TRACE(std::string(ToString(step)) +
                         (hadSave ? ", over a save" : ", first save"));
            // The round before may have left a save behind, so both starting states are set up
            // anew.
            std::filesystem::remove(savePath_);
            if (hadSave) {
                Put("player.json", kOldSave);
            }
            // A new wrapper for each round starts with no counts and no failure left waiting from
            // a step that was never reached.
            FaultyFileSystem faulty(disk_);
            faulty.FailCall(step);
            LogCapture log;
            const int descriptorsBefore = OpenDescriptorCount();

            const bool saved = WriteFileAtomic(faulty, savePath_, kNewSave);

            EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);

            const FsResult<std::string> after = disk_.ReadFile(savePath_, kSaveLimits);
            if (after) {
                // Without an earlier save, the new content is the only content allowed; a missing
                // file is handled below.
                EXPECT_TRUE(after.Value() == kNewSave || (hadSave && after.Value() == kOldSave))
                    << after.Value();
            } else {
                EXPECT_TRUE(after.Error().NotFound());
                EXPECT_FALSE(hadSave);
            }
            EXPECT_EQ(Names(),
                      after ? std::vector<std::string>{"player.json"} : std::vector<std::string>{});
            // The chosen step was never called, so nothing failed and the save has to succeed
            // without a logged error.
            if (faulty.InjectedFailures() == 0) {
                EXPECT_TRUE(saved);  // a step the save does not take
                EXPECT_TRUE(log.Errors().empty());
                continue;
            }
            EXPECT_FALSE(saved);
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find("saving " + savePath_ + " failed at"), std::string::npos)
                << log.Errors()[0];
            // Syncing the directory can fail when the new content already has its final name, so
            // either save passes there. After a failure at any other step the old state must be
            // intact.
            if (step != FsOperation::SyncDirectory) {
                EXPECT_EQ(after ? after.Value() : "", hadSave ? kOldSave : "");
            }
        }
    }
}

TEST_F(Storage, WriteAfterAFailedFlushStartsAgainWithANewTemporary) {
    Put("player.json", kOldSave);
    faulty_.FailCall(FsOperation::Sync);
    LogCapture log;
    EXPECT_FALSE(WriteFileAtomic(faulty_, savePath_, kNewSave));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Storage: saving " + savePath_ +
                                                     " failed at flushing to disk: injected sync "
                                                     "failure"});

    EXPECT_TRUE(WriteFileAtomic(faulty_, savePath_, kNewSave));
    // A second temporary proves that the retry does not flush the first file again. After a failed
    // fsync a system may drop the unwritten data, and a repeated call can then report success.
    EXPECT_EQ(faulty_.Calls(FsOperation::CreateTemporary), 2);
    EXPECT_EQ(faulty_.Calls(FsOperation::Sync), 2);
    EXPECT_EQ(disk_.ReadFile(savePath_, kSaveLimits).Value(), kNewSave);
    EXPECT_EQ(Names(), std::vector<std::string>{"player.json"});
}

TEST_F(Storage, SavedFilesAreReadableByTheirOwnerOnly) {
    Put("player.json", kOldSave);
    ASSERT_EQ(::chmod(savePath_.c_str(), 0644), 0);
    // With an empty mask the file gets exactly the mode it was created with, so the 0600 below
    // cannot come from the environment. The old file's 0644 must not carry over either.
    const mode_t oldMask = ::umask(0);
    const bool saved = WriteFileAtomic(faulty_, savePath_, kNewSave);
    ::umask(oldMask);
    // Checked after the mask is restored, because a failing ASSERT returns at once and would leave
    // the whole process with an empty mask.
    ASSERT_TRUE(saved);
    struct stat info {};
    ASSERT_EQ(::stat(savePath_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Storage, LeftoverTemporariesOfThatFileAreRemovedAndNothingElse) {
    // Two names match the save's temporary prefix, one with nothing after the dash. The others
    // come close: a backup, another file's temporary and a name that merely starts the same.
    for (const char* name : {"player.json", "player.json.tmp-a1B2c3", "player.json.tmp-",
                             "player.json.bak", "settings.json.tmp-x9y8z7", "player.jsonx.tmp-1"}) {
        Put(name, "x");
    }
    RemoveLeftoverTemporaries(faulty_, directory_, "player.json");
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"player.json", "player.json.bak", "player.jsonx.tmp-1",
                                        "settings.json.tmp-x9y8z7"}));
}

TEST_F(Storage, ATemporaryThatCouldNotBeRemovedIsClearedOnTheNextStart) {
    Put("player.json", kOldSave);
    faulty_.FailCall(FsOperation::Write);
    faulty_.FailCall(FsOperation::Remove);
    LogCapture log;
    EXPECT_FALSE(WriteFileAtomic(faulty_, savePath_, kNewSave));
    // One error for the failed write and one for the failed removal, which strands the temporary
    // next to the save.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(Names().size(), 2u);

    // The injected failure is used up, so this removal goes through.
    RemoveLeftoverTemporaries(faulty_, directory_, "player.json");
    EXPECT_EQ(Names(), std::vector<std::string>{"player.json"});
    EXPECT_EQ(disk_.ReadFile(savePath_, kSaveLimits).Value(), kOldSave);
}

TEST_F(Storage, RemovingLeftoversFromADirectoryNotYetCreatedIsQuiet) {
    LogCapture log;
    RemoveLeftoverTemporaries(faulty_, JoinPath(directory_, "never-made"), "player.json");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Storage, ReadTellsAMissingFileFromOneThatCannotBeRead) {
    LogCapture log;
    const FsResult<std::string> missing = ReadFile(faulty_, savePath_, kSaveLimits);
    ASSERT_FALSE(missing);
    // A missing file is the normal state before the first save, so it is reported to the caller
    // but not logged as an error.
    EXPECT_TRUE(missing.Error().NotFound());
    EXPECT_TRUE(log.Errors().empty());

    std::filesystem::create_directory(savePath_);  // opens, but reading fails
    const FsResult<std::string> unreadable = ReadFile(faulty_, savePath_, kSaveLimits);
    ASSERT_FALSE(unreadable);
    EXPECT_FALSE(unreadable.Error().NotFound());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Storage, ReadTakesOnlyARegularFileWithinItsLimitAndNeverWaitsOnOne) {
    using Kind = Crashyard::Testing::HostileFile::Kind;
    const std::string fitting = kNewSave;
    const Crashyard::Testing::HostilePlanter planter;
    for (const LinkPolicy links : {LinkPolicy::Refuse, LinkPolicy::Follow}) {
        const ReadLimits limits{100, links};
        const bool follows = links == LinkPolicy::Follow;
        for (const auto& hostile : Crashyard::Testing::HostileFiles(fitting, limits.maxBytes)) {
            SCOPED_TRACE(std::string(hostile.name) + (follows ? ", links followed" : ""));
            planter.Plant(hostile, savePath_);
            // Opening a FIFO for reading waits until a writer appears; the watchdog shows below
            // whether the read got stuck on one.
            const Crashyard::Testing::FifoWatchdog watchdog(savePath_);
            // Counted after the watchdog starts, so descriptors it may hold open are in both
            // counts.
            const int descriptorsBefore = OpenDescriptorCount();
            LogCapture log;

            const FsResult<std::string> read = ReadFile(faulty_, savePath_, limits);

            EXPECT_FALSE(watchdog.Unblocked());
            EXPECT_EQ(OpenDescriptorCount(), descriptorsBefore);
            if (hostile.kind == Kind::LinkOut && follows) {
                ASSERT_TRUE(read) << read.Error().text;
                EXPECT_EQ(read.Value(), fitting);
                continue;
            }
            ASSERT_FALSE(read);
            const bool link = hostile.kind == Kind::LinkOut || hostile.kind == Kind::LinkToDevZero;
            // A refused link gives ELOOP whatever it points to. Text and sparse files are regular
            // but over the 100-byte limit, hence EFBIG. What remains is not a regular file and
            // gives EINVAL, including a followed link to a device.
            const int expected = link && !follows ? ELOOP
                                 : hostile.kind == Kind::Text || hostile.kind == Kind::Sparse
                                     ? EFBIG
                                     : EINVAL;
            EXPECT_EQ(read.Error().code, expected) << read.Error().text;
            EXPECT_EQ(log.Errors().size(), 1u);
        }
    }

    std::filesystem::remove(savePath_);
    std::filesystem::create_directory(savePath_);
    EXPECT_EQ(ReadFile(faulty_, savePath_, kSaveLimits).Error().code, EINVAL);
    std::filesystem::remove(savePath_);
    // The limit is inclusive: a file of exactly 1024 bytes is still read.
    const std::string atTheLimit(kSaveLimits.maxBytes, 'x');
    Put("player.json", atTheLimit);
    EXPECT_EQ(ReadFile(faulty_, savePath_, kSaveLimits).Value(), atTheLimit);
}

TEST_F(Storage, SaveIntoAMissingDirectoryFailsAndSaysWhere) {
    LogCapture log;
    const std::string path = JoinPath(JoinPath(directory_, "gone"), "player.json");
    // Saving does not create missing directories; it fails and names the full path in its one
    // error.
    EXPECT_FALSE(WriteFileAtomic(faulty_, path, kNewSave));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos);
}

}  // namespace
}  // namespace Platform
