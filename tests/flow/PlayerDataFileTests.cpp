/*
 * Checks that a player's save survives damaged files, failing disk calls and processes that end in
 * the middle of a save. Most tests plant files in the fixture's directory, call Relaunch() so that
 * the next Store() loads afresh, then compare the record, the files left on disk and the captured
 * log. A LogCapture has to exist before the call whose messages it should see. Failures come from
 * three places: rules set on faulty_, limits or signals applied to a forked child, and
 * WatchedFileSystem, which wraps the real disk and can end the process around a chosen call.
 * Forked children leave through _exit or a kill, so they never run the parent's test clean-up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/HostileFiles.h"
#include "flow/DataUtility.h"
#include "flow/PlayerDataFile.h"
#include "flow/PlayerDataFixture.h"
#include "flow/PlayerDataJson.h"
#include "platform/Log.h"

namespace Crashyard::Testing {
namespace {

using Platform::FileHandle;
using Platform::FileSystem;
using Platform::FsOperation;
using Platform::FsResult;
using Platform::FsStatus;
using Platform::LogCapture;
using Platform::TemporaryFile;

// Matches on a part of a line, so tests pin the path or phrase that matters and not the whole
// wording. An empty log gives false.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    });
}

// Finds leftovers such as temporary or damaged files by allowing nothing but the known names. It
// does not ask that those names be present: an empty list passes, so tests check the contents
// separately.
bool OnlySaveFilesIn(const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(), [](const std::string& name) {
        return name == "playerdata.json" || name == "playerdata.json.bak" ||
               name == "legacy-preferences.json";
    });
}

class PlayerDataFiles : public PlayerDataFixture {};

// --- files that cannot be used -------------------------------------------------------------------

struct BadFile {
    // Says how the test plants the file: Text writes the content, Directory makes a directory with
    // one file inside, and Unreadable writes the content and then takes its permissions away.
    enum class Shape { Text, Directory, Unreadable };

    const char* name;
    // The kept copy is compared with this byte for byte, so NUL bytes and invalid UTF-8 count too.
    // It is not used for a Directory.
    std::string content;
    Shape shape = Shape::Text;
    // Read in part: the file is used, its broken fields start fresh (giving `partialRecord`).
    bool readInPart = false;
    PlayerData partialRecord = {};
};

// Sets a few fields away from their defaults, so that a record read from Ann's file cannot be
// mistaken for a fresh one.
PlayerData NamedAnn() {
    PlayerData record;
    record.Name = "Ann";
    record.UnlockedSkins = {1, 2};
    record.SelectedSkin = 2;
    return record;
}

// Ann's save with some values replaced by the given JSON texts, or keys dropped (empty text).
std::string AnnEdited(const std::vector<std::pair<std::string, std::string>>& edits) {
    // The ordered variant keeps the keys in the order they were written, so an edited save differs
    // from a real one only in the edited values.
    auto document = nlohmann::ordered_json::parse(SerializePlayerData(NamedAnn()));
    for (const auto& [key, value] : edits) {
        // An empty text can stand for dropping the key because it is not valid JSON and so could
        // never be meant as a value.
        if (value.empty()) {
            document.erase(key);
        } else {
            // The text is parsed, not stored as a string: "2.0" becomes a floating-point number,
            // while a text with its own quotes, as in R"("120")", becomes a JSON string.
            document[key] = nlohmann::ordered_json::parse(value);
        }
    }
    return document.dump();
}

std::vector<BadFile> BadFiles() {
    using Shape = BadFile::Shape;
    const std::string good = SerializePlayerData(NamedAnn());
    // Stays equal to NamedAnn(): her coins and high score are at their defaults already, so losing
    // those two fields changes nothing else in the record.
    PlayerData annWithoutCoinsOrScore = NamedAnn();
    PlayerData annWithFreshSkins = NamedAnn();
    // Only the broken list falls back to its fresh value. SelectedSkin stays 2 although skin 2 is
    // no longer in the list, since fields are judged one by one.
    annWithFreshSkins.UnlockedSkins = {1};
    std::string badName = good;
    // Patched into the finished text because the JSON library refuses invalid UTF-8 when it parses
    // or dumps. The byte 0xFF cannot occur in valid UTF-8.
    badName.replace(badName.find("Ann"), 3, "A\xFFnn");
    // Entries that set the fourth value to true are still used, less their broken fields; the
    // others must give way to the backup or a fresh record. One wrong value leaves a file usable,
    // but a file with every value wrong is treated as unusable. The 32-bit entry sits just outside
    // the ranges: 4294967296 is 2^32, which would be cut to 0, and -2147483649 is one below the
    // smallest int32, which would wrap to 2147483647.
    return {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "garbage \x01\x02 and not a save"},
        {"a JSON array", "[1,2,3]"},
        {"a JSON string", R"("Player")"},
        {"an empty object", "{}"},
        {"only keys the game does not know", R"({"coins":500,"skins":[1,2]})"},
        {"every value of the wrong type", AnnEdited({{"Name", "7"},
                                                     {"SelectedSkin", R"("2")"},
                                                     {"UnlockedSkins", "{}"},
                                                     {"SelectedBat", "1.0"},
                                                     {"UnlockedBats", "[1.5]"},
                                                     {"CurrentCoin", "true"},
                                                     {"IsAudioOn", "1"},
                                                     {"IsVibrationOn", "null"},
                                                     {"HighScore", "[]"},
                                                     {"CurrentRound", R"("0")"},
                                                     {"TotalWins", "-1e3"},
                                                     {"TotalDraws", "{}"},
                                                     {"TotalLosses", "false"},
                                                     {"ProgressWinCount", "9223372036854775808"},
                                                     {"NextProgressReward", R"("x")"},
                                                     {"IsTimingTickOn", "0"}})},
        {"invalid UTF-8 in the name", badName},
        {"NUL bytes after the object", good + std::string(3, '\0') + "{}", Shape::Text, true,
         NamedAnn()},
        {"a directory in its place", "", Shape::Directory},
        {"no read permission", good, Shape::Unreadable},
        {"values of the wrong type", AnnEdited({{"CurrentCoin", R"("120")"}, {"HighScore", "2.0"}}),
         Shape::Text, true, annWithoutCoinsOrScore},
        {"numbers beyond 32 bits",
         AnnEdited({{"CurrentCoin", "4294967296"}, {"HighScore", "-2147483649"}}), Shape::Text,
         true, annWithoutCoinsOrScore},
        {"a list with one bad element", AnnEdited({{"UnlockedSkins", "[1,99999999999]"}}),
         Shape::Text, true, annWithFreshSkins},
        {"a key missing", AnnEdited({{"NextProgressReward", ""}}), Shape::Text, true, NamedAnn()},
    };
}

// Runs each bad file twice, without and with a good backup. Whatever the outcome for the record,
// the original must be kept under a new name and reported as an error.
TEST_F(PlayerDataFiles, AnUnusableFileIsKeptAsideAndThePreviousSaveOrAFreshRecordTakesOver) {
    const PlayerData backup = RecordWithCoins(77);
    for (const bool hasBackup : {false, true}) {
        for (const BadFile& bad : BadFiles()) {
            SCOPED_TRACE(std::string(bad.name) + (hasBackup ? ", with a backup" : ""));
            Relaunch();
            // Drops failure rules left by an earlier round, such as the read failure of the
            // unreadable file, before this round plants its own files.
            faulty_.Heal();
            std::filesystem::remove_all(directory_);
            std::filesystem::create_directory(directory_);
            if (hasBackup) {
                Put("playerdata.json.bak", SerializePlayerData(backup));
            }
            if (bad.shape == BadFile::Shape::Directory) {
                std::filesystem::create_directory(SavePath());
                // The file inside shows that the directory was moved whole, not emptied or
                // replaced.
                Put("playerdata.json/inside", "kept");
            } else {
                Put("playerdata.json", bad.content);
            }
            if (bad.shape == BadFile::Shape::Unreadable) {
                ::chmod(SavePath().c_str(), 0);
                faulty_.FailCall(FsOperation::Read, 1, EACCES);  // root could read it anyway
            }

            LogCapture log;
            DataUtility& store = Store();

            // The directory was recreated for this round, so the first free number is 1. The chmod
            // that follows gives back the permissions taken away above, as the test could not read
            // the kept file otherwise; a directory needs the execute bit as well, hence 0700.
            const std::string keptPath = SavePath() + ".damaged-1";
            ::chmod(keptPath.c_str(), bad.shape == BadFile::Shape::Directory ? 0700 : 0600);
            if (bad.shape == BadFile::Shape::Directory) {
                EXPECT_EQ(Read("playerdata.json.damaged-1/inside"), "kept");
            } else {
                // Holds for files read in part too: using the good fields does not excuse losing
                // the original text.
                EXPECT_EQ(Read("playerdata.json.damaged-1"), bad.content);
            }
            EXPECT_TRUE(AnyContains(log.Errors(), keptPath))
                << testing::PrintToString(log.Errors());
            if (bad.readInPart) {
                EXPECT_EQ(store.PlayerData, bad.partialRecord);
                EXPECT_EQ(log.Infos().back(), "Player data loaded.");
            } else if (hasBackup) {
                EXPECT_EQ(store.PlayerData, backup);
                EXPECT_TRUE(log.Contains("Player data restored from the previous save."));
                // Start-up itself writes the restored record back, before the player has changed
                // anything. The fresh record below is written in the same way.
                EXPECT_EQ(SavedText(), SerializePlayerData(backup));
            } else {
                EXPECT_EQ(store.PlayerData, PlayerData{});
                EXPECT_EQ(log.Infos().back(), "Player data initialized.");
                EXPECT_EQ(SavedText(), SerializePlayerData(PlayerData{}));
            }

            // The player goes on, and the next launch finds their progress.
            const PlayerData loaded = store.PlayerData;
            // The copy in loaded was taken before this change, so the check after the relaunch
            // compares with the old count plus 3.
            EXPECT_TRUE(store.ChangeCoin(3));
            Relaunch();
            LogCapture nextLog;
            EXPECT_EQ(Store().PlayerData.CurrentCoin, loaded.CurrentCoin + 3);
            // Damage is dealt with once. A second launch that still logged errors would mean that
            // the first had left the bad file in place or written another.
            EXPECT_TRUE(nextLog.Errors().empty()) << testing::PrintToString(nextLog.Errors());
        }
    }
}

// Covers things in the save's place that are dangerous merely to open or follow, such as a pipe or
// a link. None of them may be used as a save, even where valid save text can be reached through
// it.
TEST_F(PlayerDataFiles, AHostileFileInTheSavesPlaceIsMovedAsideAsItIsWithoutHangingOrCrashing) {
    const Testing::HostilePlanter planter;
    const std::string good = SerializePlayerData(NamedAnn());
    const PlayerData backup = RecordWithCoins(77);
    for (const bool hasBackup : {false, true}) {
        for (const auto& hostile : Testing::HostileFiles(good, PlayerDataFile::MaxFileBytes)) {
            SCOPED_TRACE(std::string(hostile.name) + (hasBackup ? ", with a backup" : ""));
            Relaunch();
            std::filesystem::remove_all(directory_);
            std::filesystem::create_directory(directory_);
            if (hasBackup) {
                Put("playerdata.json.bak", SerializePlayerData(backup));
            }
            planter.Plant(hostile, SavePath());
            // The inode number is taken before loading and compared with that of the kept file,
            // which proves that the same object was renamed and not copied or recreated.
            const ino_t planted = Testing::FileIdentity(SavePath());
            // Opening a FIFO for reading blocks until a writer appears. The watchdog is set up
            // before Store(), so a load that gets stuck shows as a failed check below and does not
            // hang the whole run.
            const Testing::FifoWatchdog watchdog(SavePath());
            LogCapture log;

            DataUtility& store = Store();

            EXPECT_FALSE(watchdog.Unblocked());
            // Ann's record is never expected here, although her save text is what the hostile
            // files were built from.
            EXPECT_EQ(store.PlayerData, hasBackup ? backup : PlayerData{});
            const std::string keptPath = SavePath() + ".damaged-1";
            EXPECT_EQ(Testing::FileIdentity(keptPath), planted);
            EXPECT_TRUE(AnyContains(log.Errors(), keptPath))
                << testing::PrintToString(log.Errors());
            // For a link that leads outside, the target must still hold its text: neither the move
            // nor the later saves may go through the link. For the other kinds nothing may have
            // appeared at that path.
            EXPECT_EQ(Read(planter.LinkTarget()),
                      hostile.kind == Testing::HostileFile::Kind::LinkOut ? good : "<none>");

            EXPECT_TRUE(store.ChangeCoin(3));
            Relaunch();
            EXPECT_EQ(Store().PlayerData.CurrentCoin, (hasBackup ? 77 : 0) + 3);
            // Clears the target so that the next kind, which expects nothing there, does not find
            // this round's leftover.
            std::filesystem::remove_all(planter.LinkTarget());
        }
    }
}

TEST_F(PlayerDataFiles, ASaveFullOfKeysTheGameDoesNotKnowLoadsAtOnce) {
    std::string crowded = SerializePlayerData(NamedAnn());
    // Takes off the closing brace so that more members can be appended. This relies on the
    // serialized text ending in "}" with nothing after it.
    crowded.pop_back();
    for (int key = 0; key < 100000; ++key) {
        crowded += ",\"unknown" + std::to_string(key) + "\":" + std::to_string(key);
    }
    crowded += "}";
    // Guards the premise: a file over the limit would exercise the size check and not the handling
    // of keys. The added keys come to about 2.08 million bytes, at 11 characters plus twice the
    // digits of the number for each.
    ASSERT_LT(crowded.size(), PlayerDataFile::MaxFileBytes);
    Put("playerdata.json", crowded);

    // Looking keys up one by one took ten seconds here; sorted, it takes a tenth of one (a
    // timing left to the machine: this test holds the loading itself, kept whole).
    EXPECT_EQ(Store().PlayerData, NamedAnn());
    // No damaged copy and no rewrite: keys the game does not know are not damage as long as the
    // known ones are there.
    EXPECT_EQ(Names(), std::vector<std::string>{"playerdata.json"});
}

TEST_F(PlayerDataFiles, WhateverIsLeftOfTheSaveAndItsBackupIsKeptAndAGoodBackupIsUsed) {
    struct Case {
        const char* name;
        const char* file;    // nullptr: no file
        const char* backup;  // nullptr: no backup
        std::int32_t coins;  // what the player goes on with
    };
    // Must outlive the cases, which hold a bare pointer into this string.
    const std::string goodBackup = SerializePlayerData(RecordWithCoins(40));
    const std::vector<Case> cases = {
        {"both damaged", "not a save", "{\"broken", 0},
        {"no file, a damaged backup", nullptr, "[1,2]", 0},
        {"no file, a good backup", nullptr, goodBackup.c_str(), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directory(directory_);
        std::vector<std::string> damaged;
        if (c.file != nullptr) {
            Put("playerdata.json", c.file);
            damaged.push_back(c.file);
        }
        if (c.backup != nullptr) {
            Put("playerdata.json.bak", c.backup);
            // Zero coins doubles as the mark of a damaged backup, because the one good backup here
            // holds 40.
            if (c.coins == 0) {
                damaged.push_back(c.backup);
            }
        }

        DataUtility& store = Store();
        EXPECT_EQ(store.PlayerData.CurrentCoin, c.coins);
        // Saves enough to have replaced any backup that was not set aside.
        store.ChangeCoin(1);
        store.ChangeCoin(1);
        Relaunch();
        EXPECT_EQ(Store().PlayerData.CurrentCoin, c.coins + 2);
        for (std::size_t copy = 0; copy < damaged.size(); ++copy) {
            // The copies are numbered in the order they were set aside, the save before its
            // backup. With no save file, the damaged backup is the first and takes number 1.
            EXPECT_EQ(Read("playerdata.json.damaged-" + std::to_string(copy + 1)), damaged[copy]);
        }
        // The two extra names are the save and its backup, which both exist again after the two
        // changes.
        EXPECT_EQ(Names().size(), 2 + damaged.size()) << testing::PrintToString(Names());
    }
}

TEST_F(PlayerDataFiles, ARecordTooLargeForTheNextLaunchToReadIsNotSaved) {
    // Asserted because the test needs an earlier save: the refusal below has to leave this one
    // untouched.
    ASSERT_TRUE(PlayerDataFile(disk_, SavePath()).Save(RecordWithCoins(5)));
    PlayerData huge = RecordWithCoins(6);
    // The name alone fills the limit, so the JSON around it is certain to push the text over.
    huge.Name = std::string(PlayerDataFile::MaxFileBytes, 'n');
    LogCapture log;
    EXPECT_FALSE(PlayerDataFile(disk_, SavePath()).Save(huge));
    EXPECT_EQ(SavedText(), SerializePlayerData(RecordWithCoins(5)));
    EXPECT_TRUE(AnyContains(log.Errors(), "more than the next launch would read"));
}

// While the damaged file cannot be renamed, play goes on in memory only. Losing the new progress
// on exit is preferred to destroying a file that might still be recovered.
TEST_F(PlayerDataFiles, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    Put("playerdata.json", "not a save");
    faulty_.FailEvery(FsOperation::Rename, EACCES);
    LogCapture log;
    DataUtility& store = Store();
    EXPECT_EQ(store.PlayerData, PlayerData{});
    EXPECT_TRUE(AnyContains(log.Errors(), "no save will replace it"));
    store.ChangeCoin(5);
    EXPECT_EQ(SavedText(), "not a save");
    // The save gives up before it creates a temporary file, so a blocked save leaves no litter
    // either.
    EXPECT_EQ(faulty_.Calls(FsOperation::CreateTemporary), 0);

    faulty_.Heal();  // the next save moves it first
    store.ChangeCoin(1);
    EXPECT_EQ(Read("playerdata.json.damaged-1"), "not a save");
    Relaunch();
    // The 5 coins that could not be saved stayed in memory, and the later save wrote them together
    // with the 1.
    EXPECT_EQ(Store().PlayerData.CurrentCoin, 6);
}

// Renaming onto a taken name would silently replace the older damaged file, so the next free
// number has to be found first.
TEST_F(PlayerDataFiles, EachDamagedFileGetsANameOfItsOwn) {
    Put("playerdata.json.damaged-1", "older damage");
    Put("playerdata.json", "{");
    Store();
    EXPECT_EQ(Read("playerdata.json.damaged-1"), "older damage");
    EXPECT_EQ(Read("playerdata.json.damaged-2"), "{");
}

TEST_F(PlayerDataFiles, StartUpClearsWhatInterruptedSavesLeftBehind) {
    Store().ChangeCoin(8);
    Relaunch();
    Put("playerdata.json.tmp-Ab12Cd", "half a sa");
    // The staging name of a backup. Its content is a valid save with no coins, so loading it by
    // mistake would show as 0 where 8 is expected.
    Put("playerdata.json.tmp-bak", SerializePlayerData(PlayerData{}));
    EXPECT_EQ(Store().PlayerData.CurrentCoin, 8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"playerdata.json", "playerdata.json.bak"}));
}

TEST_F(PlayerDataFiles, EverySaveKeepsThePreviousOneAsTheBackupAndBothArePrivate) {
    DataUtility& store = Store();
    EXPECT_EQ(Read("playerdata.json.bak"), "<none>");  // a first launch has nothing to keep
    store.ChangeCoin(10);
    // The first launch had already written a fresh record, and that file becomes the backup when
    // the first change is saved.
    EXPECT_EQ(Read("playerdata.json.bak"), SerializePlayerData(PlayerData{}));
    store.ChangeCoin(10);
    EXPECT_EQ(Read("playerdata.json.bak"), SerializePlayerData(RecordWithCoins(10)));
    EXPECT_EQ(SavedText(), SerializePlayerData(RecordWithCoins(20)));
    // 0600 lets only the owner read and write. The backup is checked separately, as it comes about
    // in another way than the save.
    EXPECT_EQ(Mode("playerdata.json"), 0600u);
    EXPECT_EQ(Mode("playerdata.json.bak"), 0600u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"playerdata.json", "playerdata.json.bak"}));
}

// --- saves that fail
// -------------------------------------------------------------------------------

TEST_F(PlayerDataFiles, WithoutHardLinksTheBackupIsACopyAndTheFirstSaveHasNothingToKeep) {
    // Some file systems refuse hard links. The save then copies the old file for its backup, and
    // that is not logged as an error because nothing is lost.
    faulty_.FailEvery(FsOperation::Link, EMLINK);
    LogCapture log;
    DataUtility& store = Store();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Read("playerdata.json.bak"), "<none>");

    store.ChangeCoin(10);

    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(Read("playerdata.json.bak"), SerializePlayerData(PlayerData{}));
    EXPECT_EQ(SavedText(), SerializePlayerData(RecordWithCoins(10)));
}

// Breaks one step of a save at a time. The first failing step that stops a save shows the pattern:
// 58 coins are on disk, adding 5 fails and leaves 58 there with 63 in memory, and adding 1 then
// saves 64.
TEST_F(PlayerDataFiles, ASaveThatFailsAtAnyStepLeavesTheLastSaveAndTheNextSaveWorks) {
    struct Step {
        const char* name;
        FsOperation operation;
        // Counts calls of the same operation within the save. The first rename puts the backup in
        // place and the second the save itself, so the two rename rows differ only in this number.
        int nth;
        int error;
        bool saveFails;  // false: only the backup fell behind, or was copied instead
    };
    // In the order a save takes them, over an existing save.
    const std::vector<Step> steps = {
        {"clearing the backup's staging name", FsOperation::Remove, 1, EIO, false},
        {"linking the backup", FsOperation::Link, 1, EIO, false},
        {"renaming the backup", FsOperation::Rename, 1, EIO, false},
        {"open", FsOperation::CreateTemporary, 1, EMFILE, true},
        {"short write", FsOperation::Write, 1, EIO, true},
        {"disk full", FsOperation::Write, 1, ENOSPC, true},
        {"flush", FsOperation::Sync, 1, EIO, true},
        {"close", FsOperation::Close, 1, EIO, true},
        {"rename", FsOperation::Rename, 2, EIO, true},
        {"directory flush", FsOperation::SyncDirectory, 1, EIO, true},
    };
    DataUtility& store = Store();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A clean save first, so that the round starts from a known file whatever the previous
        // step left behind.
        store.ChangeCoin(10);
        const std::string lastSave = SavedText();
        const std::string backupBefore = Read("playerdata.json.bak");
        faulty_.FailCall(step.operation, step.nth, step.error);
        LogCapture log;

        store.ChangeCoin(5);

        // Guards against a row that no longer matches the real steps: without this, a failure that
        // was never triggered would look like a save that coped.
        EXPECT_EQ(faulty_.InjectedFailures() > 0, true);
        EXPECT_EQ(log.Errors().empty(), step.operation == FsOperation::Link);
        EXPECT_EQ(log.Contains("Player data saved."), !step.saveFails);
        if (step.operation == FsOperation::Link) {
            EXPECT_EQ(Read("playerdata.json.bak"), lastSave);  // a copy, where links fail
            EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));
        } else if (!step.saveFails) {
            // The backup falls one save behind but stays whole, and the save itself still goes
            // through.
            EXPECT_EQ(Read("playerdata.json.bak"), backupBefore);
            EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));
        } else if (step.operation == FsOperation::SyncDirectory) {
            // The rename was done: the new save is in place, but might not survive a power cut.
            EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));
            EXPECT_EQ(Read("playerdata.json.bak"), lastSave);
        } else {
            EXPECT_EQ(SavedText(), lastSave);
            // The backup is made before the new text is written, so after a failed save both files
            // hold the last good one.
            EXPECT_EQ(Read("playerdata.json.bak"), lastSave);
        }
        EXPECT_TRUE(OnlySaveFilesIn(Names())) << testing::PrintToString(Names());

        LogCapture next;
        // The rule hit one call only, so this save meets no failure. It also writes the change
        // that failed before, which had stayed in memory.
        store.ChangeCoin(1);
        EXPECT_TRUE(next.Errors().empty()) << testing::PrintToString(next.Errors());
        EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));
        faulty_.Heal();
    }
    const PlayerData inMemory = store.PlayerData;
    Relaunch();
    EXPECT_EQ(Store().PlayerData, inMemory);
}

TEST_F(PlayerDataFiles, ARealShortWriteOnAFullDiskLeavesTheLastSave) {
    const PlayerData old = RecordWithCoins(5);
    ASSERT_TRUE(PlayerDataFile(disk_, SavePath()).Save(old));
    PlayerData bigger = old;
    bigger.Name = std::string(64 * 1024, 'n');

    // The file size limit belongs to a process and a hard limit cannot be raised again without
    // privilege, so it is set in a child and the test process keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kernel cuts writes at this size, as a full disk does mid-file.
        ::signal(SIGXFSZ, SIG_IGN);
        // The save is over 64 KiB, so the write is cut after 4096 bytes and the rest is refused.
        // Ignoring the signal matters: by default SIGXFSZ would end the process before the save
        // could handle the error.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Platform::Log::SetConsoleEnabled(false);
        // The exit code is turned round: 0 means that the save failed, as it should.
        _exit(PlayerDataFile(disk_, SavePath()).Save(bigger) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save should have failed";
    EXPECT_EQ(SavedText(), SerializePlayerData(old));
    EXPECT_TRUE(OnlySaveFilesIn(Names())) << testing::PrintToString(Names());

    // The same record saves without the limit, which shows that the limit and not the record made
    // the save fail.
    ASSERT_TRUE(PlayerDataFile(disk_, SavePath()).Save(bigger));
    EXPECT_EQ(PlayerDataFile(disk_, SavePath()).Load().record, bigger);
}

// --- saves cut short by the process ending
// ---------------------------------------------------------

// The real disk, with a watcher told right before and right after every call. Flushes can be
// skipped where only the death of a process is tested: the kernel keeps what was written then.
class WatchedFileSystem final : public FileSystem {
public:
    // Keeps a reference only, so the wrapped file system must outlive this object.
    explicit WatchedFileSystem(FileSystem& inner) : inner_(inner) {}

    // Starts as a function that does nothing, because Step() calls it unconditionally and calling
    // an empty std::function throws.
    std::function<void(FsOperation, bool after)> watch = [](FsOperation, bool) {};
    bool skipFlushes = false;

    FsResult<std::string> ReadFile(const std::string& path,
                                   const Platform::ReadLimits& limits) override {
        return Step(FsOperation::Read, [&] { return inner_.ReadFile(path, limits); });
    }
    FsResult<TemporaryFile> CreateTemporary(const std::string& directory,
                                            const std::string& prefix) override {
        return Step(FsOperation::CreateTemporary,
                    [&] { return inner_.CreateTemporary(directory, prefix); });
    }
    FsStatus Write(FileHandle handle, std::string_view bytes) override {
        return Step(FsOperation::Write, [&] { return inner_.Write(handle, bytes); });
    }
    FsStatus Sync(FileHandle handle) override {
        // The skip sits inside the step, so the watcher is still told about a flush that is not
        // carried out.
        return Step(FsOperation::Sync,
                    [&] { return skipFlushes ? Platform::FsOk() : inner_.Sync(handle); });
    }
    FsStatus Close(FileHandle handle) override {
        return Step(FsOperation::Close, [&] { return inner_.Close(handle); });
    }
    FsStatus Rename(const std::string& from, const std::string& to) override {
        return Step(FsOperation::Rename, [&] { return inner_.Rename(from, to); });
    }
    FsStatus SyncDirectory(const std::string& directory) override {
        return Step(FsOperation::SyncDirectory, [&] {
            return skipFlushes ? Platform::FsOk() : inner_.SyncDirectory(directory);
        });
    }
    FsStatus Remove(const std::string& path) override {
        return Step(FsOperation::Remove, [&] { return inner_.Remove(path); });
    }
    FsResult<std::vector<std::string>> List(const std::string& directory) override {
        return Step(FsOperation::List, [&] { return inner_.List(directory); });
    }
    FsResult<bool> Exists(const std::string& path) override {
        return Step(FsOperation::Exists, [&] { return inner_.Exists(path); });
    }
    FsStatus CreateDirectories(const std::string& path, mode_t mode) override {
        return Step(FsOperation::CreateDirectories,
                    [&] { return inner_.CreateDirectories(path, mode); });
    }
    FsStatus SetMode(const std::string& path, mode_t mode) override {
        return Step(FsOperation::SetMode, [&] { return inner_.SetMode(path, mode); });
    }
    FsStatus Link(const std::string& existingPath, const std::string& newPath) override {
        return Step(FsOperation::Link, [&] { return inner_.Link(existingPath, newPath); });
    }

private:
    // If the watcher ends the process in its first call, the operation never happens; if in its
    // second, it has happened but the caller never learns the result. The result is held in
    // between so that the watcher runs before the caller goes on.
    template <class Call>
    std::invoke_result_t<Call> Step(FsOperation operation, Call call) {
        watch(operation, false);
        auto result = call();
        watch(operation, true);
        return result;
    }

    FileSystem& inner_;
};

// Differs from 0 and 1, which the child returns for a save that finished or failed, so the parent
// can tell an exit on cue from a failure.
constexpr int kExitedMidSave = 42;

TEST_F(PlayerDataFiles, ASaveEndedBeforeOrAfterAnyStepLoadsAsTheOldSaveOrTheNew) {
    const PlayerData old = RecordWithCoins(1);
    const PlayerData saving = RecordWithCoins(2);
    for (const bool after : {false, true}) {
        // Has no upper bound because the number of calls in a save is not fixed here. The loop
        // ends with the first child that finishes its save before reaching the chosen call.
        for (int call = 1;; ++call) {
            SCOPED_TRACE((after ? "after call " : "before call ") + std::to_string(call));
            std::filesystem::remove_all(directory_);
            std::filesystem::create_directory(directory_);
            PlayerDataFile(disk_, SavePath()).Save(RecordWithCoins(0));
            // The second save moves the record with 0 coins into the backup. A load that fell back
            // to the backup would thus give 0, which is neither the old save nor the new.
            PlayerDataFile(disk_, SavePath()).Save(old);

            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                Platform::Log::SetConsoleEnabled(false);
                WatchedFileSystem exiting(disk_);
                int calls = 0;
                exiting.watch = [&, call, after](FsOperation, bool isAfter) {
                    // Only the notice before a call raises the count, so both notices of one call
                    // share a number. For call 3, the count becomes 3 before it runs and is still
                    // 3 afterwards; the flag decides which of the two ends the process.
                    calls += isAfter ? 0 : 1;
                    if (calls == call && isAfter == after) {
                        _exit(kExitedMidSave);
                    }
                };
                _exit(PlayerDataFile(exiting, SavePath()).Save(saving) ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 0 || code == kExitedMidSave) << code;

            Relaunch();
            const PlayerData loaded = Store().PlayerData;
            EXPECT_TRUE(loaded == old || loaded == saving) << loaded.ToString();
            // Checked after the load because an interrupted save may well leave a temporary file,
            // which start-up has to clear.
            EXPECT_TRUE(OnlySaveFilesIn(Names())) << testing::PrintToString(Names());
            if (code == 0) {
                EXPECT_EQ(loaded, saving);
                // The save finished with fewer calls than this number, so a value above 5 means
                // that it made at least five.
                EXPECT_GT(call, 5);  // the save took its steps
                break;
            }
        }
    }
}

// How long one save takes on this disk, so that kills can be spread over a few of them.
std::chrono::microseconds TimeOfOneSave(FileSystem& disk, const std::string& path) {
    constexpr int kSaves = 20;
    PlayerDataFile file(disk, path);
    const auto start = std::chrono::steady_clock::now();
    for (int save = 0; save < kSaves; ++save) {
        file.Save(RecordWithCoins(save));
    }
    // The mean of the whole run, rounded down to a microsecond.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start) /
           kSaves;
}

// A directory in memory when the machine has one, removed at the end of the scope.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& fallback) : path_(fallback) {
        std::string pattern = "/dev/shm/playerdata-kill-XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // buffer. When it fails, the fallback path stays in use.
        if (std::filesystem::is_directory("/dev/shm") && ::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            owned_ = true;
        }
    }
    ~ScratchDirectory() {
        // The fallback belongs to the caller and is left alone.
        if (owned_) {
            std::filesystem::remove_all(path_);
        }
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    bool owned_ = false;
};

// A process saving in a loop, killed at random moments: every load finds the last save it
// finished or the one it was writing, never anything else. The flushes to disk guard against
// power cuts, not against a process dying, so the saver skips them and works in memory where it
// can: the kills then land across every step of a thousand saves within seconds, however busy
// the disk.
TEST_F(PlayerDataFiles, ASaverKilledAtRandomMomentsNeverLosesAFinishedSave) {
    constexpr int kKills = 1000;
    // Coin counts start at 0 and only rise, so -1 cannot be taken for a finished save.
    constexpr std::int32_t kReady = -1;
    const ScratchDirectory scratch(directory_);
    const std::string savePath = Platform::JoinPath(scratch.Path(), "playerdata.json");
    WatchedFileSystem unflushed(disk_);
    unflushed.skipFlushes = true;
    const std::chrono::microseconds oneSave = TimeOfOneSave(unflushed, savePath);
    // The fixed seed repeats the sequence of random numbers, but where a kill lands still depends
    // on the measured save time and the scheduler.
    std::mt19937 random(20261223);
    // Over the first two saves after start-up, so that every step of a save gets hit.
    std::uniform_int_distribution<std::int64_t> delay(0, 2 * oneSave.count());
    int coins = 0;
    int killedAfterTheRename = 0;
    // The timing run left 19 coins in the file. This puts it back to 0, in step with the count the
    // parent keeps.
    PlayerDataFile(unflushed, savePath).Save(RecordWithCoins(coins));
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            Platform::Log::SetConsoleEnabled(false);
            PlayerDataFile file(unflushed, savePath);
            // Each child starts as a new launch would, from whatever the last kill left on disk.
            PlayerData record = file.Load().record.value_or(PlayerData{});
            std::int32_t report = kReady;
            for (;;) {
                // A pipe write this small is atomic, so a kill cannot leave half a number for the
                // parent to read.
                if (::write(pipeEnds[1], &report, sizeof report) != sizeof report) {
                    _exit(3);
                }
                ++record.CurrentCoin;
                while (!file.Save(record)) {
                }
                // Sent at the top of the next turn, only after Save() returned true. A kill in
                // between leaves a save that is finished but not reported.
                report = record.CurrentCoin;
            }
        }
        ::close(pipeEnds[1]);
        std::int32_t report = 0;
        // Waits until the child has loaded, so that the random delay runs from its first save and
        // is not spent on start-up.
        ASSERT_EQ(::read(pipeEnds[0], &report, sizeof report), sizeof report);
        ASSERT_EQ(report, kReady);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;

        // If the child dies before it reports any save, the last finished one is what the previous
        // round found.
        std::int32_t lastFinished = coins;
        // Reports stay in the pipe after the writer dies. The loop ends because the parent closed
        // its own write end: with no writer left, read returns 0 once the pipe is empty, where it
        // would otherwise block.
        while (::read(pipeEnds[0], &report, sizeof report) == sizeof report) {
            lastFinished = report;
        }
        ::close(pipeEnds[0]);

        const PlayerDataFile::Loaded loaded = PlayerDataFile(disk_, savePath).Load();
        // The save itself must be readable after every kill; falling back to the backup would
        // already be a failure.
        ASSERT_EQ(loaded.source, PlayerDataFile::Source::File) << "kill " << kill;
        const int found = loaded.record->CurrentCoin;
        // With 7 coins at the start and 8 as the last report, the child may have been writing 9,
        // so 8 and 9 are both right. A 7 would mean that a finished save was lost.
        ASSERT_TRUE(found == lastFinished || found == lastFinished + 1)
            << "kill " << kill << ": found " << found << ", last finished " << lastFinished;
        killedAfterTheRename += found == lastFinished + 1 ? 1 : 0;
        // The next child loads this same file, so the parent's count has to follow what was found
        // and not what was reported.
        coins = found;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) {
        names.push_back(entry.path().filename().string());
    }
    // Only a load followed the last kill, so a temporary file from the interrupted save must have
    // been cleared by then.
    EXPECT_TRUE(OnlySaveFilesIn(names)) << testing::PrintToString(names);
    // These go into the test report for information and decide nothing.
    RecordProperty("MicrosecondsPerSave", static_cast<int>(oneSave.count()));
    RecordProperty("SavesFinished", coins);
    RecordProperty("KilledAfterTheRenameBeforeReporting", killedAfterTheRename);
}

}  // namespace
}  // namespace Crashyard::Testing
