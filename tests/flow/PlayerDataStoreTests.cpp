/*
 * Exercises the player record store from first launch to deletion, checking the record in memory,
 * the bytes on disk, the events, the log and the reports to services against each other. The first
 * Store() call of a launch makes the store, which loads the save, migrates the legacy store or
 * starts fresh, so files have to be planted before it. Relaunch() drops the engine and the store
 * with it; references taken earlier are dead from then on, and the next Store() reads the disk
 * again. Saves are counted through the CreateTemporary calls that reach the faulty file system.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/ClearDataCommand.h"
#include "common/HostileFiles.h"
#include "flow/DataUtility.h"
#include "flow/PlayerDataFixture.h"
#include "flow/PlayerDataJson.h"
#include "platform/Log.h"
#include "services/LeaderboardHelper.h"

namespace Crashyard::Testing {
namespace {

using Platform::FsOperation;
using Platform::LogCapture;
using Ints = std::vector<std::int32_t>;

// The exact bytes of a fresh save: the raw literals join into one line without spaces or line
// breaks, so field order and spelling count too. The clear-data test also plants it as a
// ready-made save.
constexpr const char* kFreshFile =
    R"({"Name":"Player","SelectedSkin":1,"UnlockedSkins":[1],"SelectedBat":1,"UnlockedBats":[1],)"
    R"("CurrentCoin":0,"IsAudioOn":true,"IsVibrationOn":true,"HighScore":0,"CurrentRound":0,)"
    R"("TotalWins":0,"TotalDraws":0,"TotalLosses":0,"ProgressWinCount":0,"NextProgressReward":0,)"
    R"("IsTimingTickOn":false})";

// Writes down, in order, every event of the store and every line of the log.
class Journal {
public:
    // Events and log lines go into the same list, which is what lets a test check their order
    // relative to each other. The log listener appends directly instead of through Note(), so
    // onEvent runs for events but not for log lines. The handlers capture this, so the journal has
    // to stay where it was built until its destructor detaches them.
    explicit Journal(DataUtility& store) : store_(store) {
        store.PlayerNameChanged.Subscribe(
            [this](const std::string& name) { Note("name " + name); });
        Watch(store.SelectedSkinChanged, "skin selected");
        Watch(store.NewSkinUnlocked, "skin unlocked");
        Watch(store.SelectedBatChanged, "bat selected");
        Watch(store.NewBatUnlocked, "bat unlocked");
        store.CurrentCoinChanged.Subscribe([this](int change, int coin) {
            Note("coin " + std::to_string(change) + " " + std::to_string(coin));
        });
        store.MusicStateChanged.Subscribe([this](bool on) { Note(on ? "music on" : "music off"); });
        store.VibrationStateChanged.Subscribe(
            [this](bool on) { Note(on ? "vibration on" : "vibration off"); });
        store.TimingTickStateChanged.Subscribe(
            [this](bool on) { Note(on ? "timing tick on" : "timing tick off"); });
        listener_ = Platform::Log::AddListener(
            [this](const Platform::LogLine& line) { entries_.push_back(line.text); });
    }
    // The log listener is removed first and in every case, because the log outlives a launch while
    // the store may not. UnsubscribeAll() takes no token, so it can't single out this journal's
    // handlers: a test that subscribes its own to these events loses them here as well.
    ~Journal() {
        Platform::Log::RemoveListener(listener_);
        if (!store_) {
            return;  // gone with its launch, and its events with it
        }
        store_->PlayerNameChanged.UnsubscribeAll();
        store_->SelectedSkinChanged.UnsubscribeAll();
        store_->NewSkinUnlocked.UnsubscribeAll();
        store_->SelectedBatChanged.UnsubscribeAll();
        store_->NewBatUnlocked.UnsubscribeAll();
        store_->CurrentCoinChanged.UnsubscribeAll();
        store_->MusicStateChanged.UnsubscribeAll();
        store_->VibrationStateChanged.UnsubscribeAll();
        store_->TimingTickStateChanged.UnsubscribeAll();
    }

    // Called at every event: lets a test look at the store in the middle of a change.
    std::function<void()> onEvent;
    const std::vector<std::string>& Entries() const { return entries_; }

private:
    // The label is moved into the handler because the handler outlives this call. Watching with
    // "skin selected" and raising the event with 9 gives the entry "skin selected 9".
    void Watch(Platform::Event<int>& event, std::string what) {
        event.Subscribe(
            [this, what = std::move(what)](int id) { Note(what + " " + std::to_string(id)); });
    }
    // The entry is stored before the hook runs, so a hook that reads Entries() already finds the
    // event it was called for.
    void Note(std::string entry) {
        entries_.push_back(std::move(entry));
        if (onEvent) {
            onEvent();
        }
    }

    // Held as a Ref rather than a plain reference because some tests relaunch while a journal is
    // still alive; the destructor can then ask whether the store still exists.
    Platform::Ref<DataUtility> store_;
    std::vector<std::string> entries_;
    int listener_ = 0;
};

class PlayerDataStore : public PlayerDataFixture {};

TEST_F(PlayerDataStore, FirstLaunchWritesTheFreshRecordAtOnceAndSaysSoAfterSaving) {
    // The capture has to start before Store(), since that first lookup is what creates the record,
    // saves it and logs both lines.
    LogCapture log;
    DataUtility& store = Store();
    EXPECT_EQ(store.PlayerData, PlayerData{});
    // Compared with literal text instead of SerializePlayerData(), so a change in the serializer's
    // field order or format fails here rather than matching itself.
    EXPECT_EQ(SavedText(), kFreshFile);
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{"Player data saved.", "Player data initialized."}));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(store.IsInitialized());
    EXPECT_EQ(Mode("playerdata.json"), 0600u);
    EXPECT_EQ(DataUtility::PlayerDataFilePath(), SavePath());
}

TEST_F(PlayerDataStore, ALaterLaunchLoadsTheFileWithoutWritingIt) {
    Store().ChangeCoin(120);
    Store().UnlockNewBat(4);
    const PlayerData before = Store().PlayerData;
    Relaunch();
    LogCapture log;
    // Read after the relaunch but before the next Store(), because the load happens inside that
    // call; a save made while loading would raise the count.
    const int savesBefore = faulty_.Calls(FsOperation::CreateTemporary);
    EXPECT_EQ(Store().PlayerData, before);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Player data loaded."});
    EXPECT_EQ(faulty_.Calls(FsOperation::CreateTemporary), savesBefore);
}

TEST_F(PlayerDataStore, MigrationCarriesTheLegacyStoreOverAndLeavesItAlone) {
    struct Case {
        const char* name;
        const char* legacy;
        std::function<void(PlayerData&)> expect;  // changes from a fresh record
    };
    const std::vector<Case> cases = {
        {"empty store", "{}", [](PlayerData&) {}},
        {"one skin and one bat", R"({"ints":{"21":1,"GoldenBatKey":1}})",
         [](PlayerData& r) {
             // Each key set to 1 adds one id to the defaults: "21" gives skin 2 and "GoldenBatKey"
             // gives bat 7, while skin 1 and bat 1 stay owned from the fresh record.
             r.UnlockedSkins = {1, 2};
             r.UnlockedBats = {1, 7};
         }},
        {"blue not owned", R"({"ints":{"20":0,"characterkey":4}})",
         [](PlayerData& r) {
             // An explicit 0 takes the default skin away, whereas a missing key leaves it owned.
             // The legacy selection counts from zero, so 4 becomes skin 5, and it is carried over
             // even though the player owns no skin at all.
             r.UnlockedSkins = {};
             r.SelectedSkin = 5;
         }},
        {"coins cut toward zero", R"({"floats":{"Coins":12.7}})",
         [](PlayerData& r) { r.CurrentCoin = 12; }},
        {"negative coins cut toward zero", R"({"floats":{"Coins":-3.5}})",
         [](PlayerData& r) { r.CurrentCoin = -3; }},
        {"coins stored as an integer are not a float", R"({"ints":{"Coins":40}})",
         [](PlayerData&) {}},
        {"every other key",
         R"({"ints":{"0":1,"5":1,"RickSkinKey":1,"6":0,"11":1,"SweetBatKey":1,"characterkey":6,)"
         R"("bat":5,"sound":0,"vibrate":2,"HighScore":900,"win":7,"tie":2,"lose":3,)"
         R"("ProgressWinCountKey":4,"NextProgressRewardKey":1},)"
         R"("floats":{"Coins":250.0},"strings":{"username":"Ann"}})",
         [](PlayerData& r) {
             r.Name = "Ann";
             r.SelectedSkin = 7;
             // Skin 1 stays because its key is absent here, while bat 1 is gone from the list
             // below because a stored 0 removes it. The selections shift by one as before:
             // "characterkey" 6 becomes skin 7 and "bat" 5 becomes bat 6.
             r.UnlockedSkins = {1, 7, 12, 16};
             r.SelectedBat = 6;
             r.UnlockedBats = {6, 12};
             r.CurrentCoin = 250;
             r.IsAudioOn = false;
             // The stored value is 2, not 0, and still reads as off, so this switch must not be
             // treated as "anything but zero is on".
             r.IsVibrationOn = false;
             r.HighScore = 900;
             r.TotalWins = 7;
             r.TotalDraws = 2;
             r.TotalLosses = 3;
             r.ProgressWinCount = 4;
             r.NextProgressReward = 1;
         }},
        {"a coin balance past the 32-bit range starts at 0", R"({"floats":{"Coins":3e9}})",
         [](PlayerData&) {}},
        {"a broken store is an empty one", R"({"ints":)", [](PlayerData&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old store goes first, then its save. With no playerdata.json left, the Store() call
        // below has to migrate again instead of loading the previous case's result. On the first
        // pass there is no save yet, and remove() simply returns false.
        Relaunch();
        std::filesystem::remove(SavePath());
        PutLegacyStore(c.legacy);
        PlayerData expected;
        c.expect(expected);
        EXPECT_EQ(Store().PlayerData, expected);
        EXPECT_EQ(SavedText(), SerializePlayerData(expected));
        EXPECT_EQ(Read("legacy-preferences.json"), c.legacy);
    }
}

TEST_F(PlayerDataStore, AHostileLegacyStoreMigratesAsAnEmptyOneAndIsLeftAsItIs) {
    const HostilePlanter planter;
    const std::string legacyPath = Path(std::string(Platform::LegacyPreferences::FileName));
    // A valid store worth 40 coins, so if a planted file carrying this text were accepted, the
    // record would show 40 coins and differ from the fresh one expected below.
    const std::string fitting = R"({"floats":{"Coins":40}})";
    for (const auto& hostile : HostileFiles(fitting, Platform::LegacyPreferences::MaxFileBytes)) {
        SCOPED_TRACE(hostile.name);
        Relaunch();
        std::filesystem::remove(SavePath());
        planter.Plant(hostile, legacyPath);
        // The inode number tells whether the very same file is still there afterwards; a file
        // deleted and written again under the same name would normally have another one.
        const ino_t planted = FileIdentity(legacyPath);
        // Opening a FIFO for reading blocks until a writer appears, so the watchdog has to be in
        // place before Store() touches the path. The check after the load requires that it never
        // had to step in.
        const FifoWatchdog watchdog(legacyPath);

        EXPECT_EQ(Store().PlayerData, PlayerData{});

        EXPECT_FALSE(watchdog.Unblocked());
        EXPECT_EQ(FileIdentity(legacyPath), planted);
    }
}

TEST_F(PlayerDataStore, AChangeSetsTheFieldRaisesTheEventLogsAndThenSaves) {
    struct Case {
        const char* name;
        std::function<void(DataUtility&)> change;
        std::vector<std::string> entries;
    };
    // The cases share one store and build on each other, so their order matters: skin 9 and bat 3
    // are unlocked before they are selected, and spending 50 needs the 75 earned just before,
    // leaving 25. The entries leave out the closing "Player data saved.", which the loop adds for
    // every case.
    const std::vector<Case> cases = {
        {"name",
         [](DataUtility& s) { s.ChangeName("Zoe"); },
         {"name Zoe", "Player name changed to: Zoe"}},
        {"unlock skin",
         [](DataUtility& s) { EXPECT_TRUE(s.UnlockNewSkin(9)); },
         {"skin unlocked 9", "New skin unlocked: 9"}},
        {"select skin",
         [](DataUtility& s) { EXPECT_TRUE(s.SelectNewSkin(9)); },
         {"skin selected 9", "Selected new skin: 9"}},
        {"unlock bat",
         [](DataUtility& s) { EXPECT_TRUE(s.UnlockNewBat(3)); },
         {"bat unlocked 3", "New bat unlocked: 3"}},
        {"select bat",
         [](DataUtility& s) { EXPECT_TRUE(s.SelectNewBat(3)); },
         {"bat selected 3", "Selected new bat: 3"}},
        {"earn coins",
         [](DataUtility& s) { EXPECT_TRUE(s.ChangeCoin(75)); },
         {"coin 75 75", "Coin changed by 75 - current amount: 75"}},
        {"spend coins",
         [](DataUtility& s) { EXPECT_TRUE(s.ChangeCoin(-50)); },
         {"coin -50 25", "Coin changed by -50 - current amount: 25"}},
        {"audio",
         [](DataUtility& s) { EXPECT_FALSE(s.ToggleAudio()); },
         {"music off", "Audio toggled to: False"}},
        {"audio back",
         [](DataUtility& s) { EXPECT_TRUE(s.ToggleAudio()); },
         {"music on", "Audio toggled to: True"}},
        {"vibration",
         [](DataUtility& s) { EXPECT_FALSE(s.ToggleVibration()); },
         {"vibration off", "Vibration toggled to: False"}},
        {"timing tick",
         [](DataUtility& s) { EXPECT_TRUE(s.ToggleTimingTick()); },
         {"timing tick on", "Timing tick toggled to: True"}},
        {"wins", [](DataUtility& s) { s.IncrementWinCount(); }, {}},
        {"draws", [](DataUtility& s) { s.IncrementDrawCount(); }, {}},
        {"losses", [](DataUtility& s) { s.IncrementLossCount(); }, {}},
        {"round", [](DataUtility& s) { s.ChangeCurrentRound(6); }, {}},
    };
    DataUtility& store = Store();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fileBefore = SavedText();
        const PlayerData recordBefore = store.PlayerData;
        // A new journal for each case starts with an empty list, and the previous one has already
        // detached itself. It is declared after the two snapshots because its hook refers to them
        // and must not outlive them.
        Journal journal(store);
        journal.onEvent = [&] {
            EXPECT_NE(store.PlayerData, recordBefore);  // the field changed first
            EXPECT_EQ(SavedText(), fileBefore);         // the save comes last
        };
        c.change(store);
        std::vector<std::string> expected = c.entries;
        expected.push_back("Player data saved.");
        EXPECT_EQ(journal.Entries(), expected);
        EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));
    }
    EXPECT_EQ(store.PlayerData.TotalWins, 1);
    EXPECT_EQ(store.PlayerData.TotalDraws, 1);
    EXPECT_EQ(store.PlayerData.TotalLosses, 1);
    EXPECT_EQ(store.PlayerData.CurrentRound, 6);
    // Amounts are reported as positive numbers, with the direction in the verb. Spending passes an
    // empty type and id, so "spent 50" is followed by the two separating spaces. Wins report the
    // new total; draws, losses and the round report nothing.
    EXPECT_EQ(reports_,
              (std::vector<std::string>{"earned 75 earned earned", "spent 50  ", "wins 1"}));
}

TEST_F(PlayerDataStore, AnActionOfSeveralChangesSavesOnceWhenItIsDone) {
    DataUtility& store = Store();
    // A direct write to the record raises no event and saves nothing, so the explicit save below
    // is needed to bring the file level with memory before the snapshot is taken.
    store.PlayerData.CurrentCoin = 200;
    store.SavePlayerData();
    const std::string fileBefore = SavedText();
    const int savesBefore = faulty_.Calls(FsOperation::CreateTemporary);
    Journal journal(store);
    {
        const DataUtility::OneSave purchase(store);
        EXPECT_TRUE(store.ChangeCoin(-150));
        {
            // Closing this inner scope must not write: the file is compared with its old text
            // after it has ended, while the outer scope is still open.
            const DataUtility::OneSave nested(store);
            EXPECT_TRUE(store.UnlockNewSkin(4));
        }
        EXPECT_TRUE(store.SelectNewSkin(4));
        // Every event and line at once, in the order of the changes; the disk still as it was.
        EXPECT_EQ(
            journal.Entries(),
            (std::vector<std::string>{"coin -150 50", "Coin changed by -150 - current amount: 50",
                                      "skin unlocked 4", "New skin unlocked: 4", "skin selected 4",
                                      "Selected new skin: 4"}));
        EXPECT_EQ(SavedText(), fileBefore);
    }
    EXPECT_EQ(journal.Entries().back(), "Player data saved.");
    EXPECT_EQ(faulty_.Calls(FsOperation::CreateTemporary), savesBefore + 1);
    EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));

    {
        // Skin 4 is already selected, so the change is refused, and a scope in which nothing
        // changed ends without a save.
        const DataUtility::OneSave refused(store);
        EXPECT_FALSE(store.SelectNewSkin(4));
    }
    EXPECT_EQ(faulty_.Calls(FsOperation::CreateTemporary), savesBefore + 1);

    // The app quits in the middle of an action: the half of it stays off the disk.
    const std::string fileAtQuit = SavedText();
    {
        const DataUtility::OneSave cut(store);
        EXPECT_TRUE(store.ChangeCoin(25));
        // The store goes away while the scope is still open, so the scope's destructor runs after
        // it and must cope with that. The 25 coins were never written, and the balance read back
        // is 50, not 75. The store variable must not be used after this point.
        Relaunch();
    }
    EXPECT_EQ(SavedText(), fileAtQuit);
    EXPECT_EQ(Store().PlayerData.CurrentCoin, 50);
}

TEST_F(PlayerDataStore, ASaveFromBeforeTheTimingTickLoadsWholeWithTheTickOffAndKeepsItOnceOn) {
    const std::string older =
        R"({"Name":"Ann","SelectedSkin":1,"UnlockedSkins":[1],"SelectedBat":1,"UnlockedBats":[1],)"
        R"("CurrentCoin":120,"IsAudioOn":true,"IsVibrationOn":false,"HighScore":300,)"
        R"("CurrentRound":0,"TotalWins":2,"TotalDraws":0,"TotalLosses":1,"ProgressWinCount":2,)"
        R"("NextProgressReward":0})";
    // Planted before the first Store() of this test; otherwise the store would already have
    // written a fresh save of its own.
    Put("playerdata.json", older);
    {
        LogCapture log;
        const PlayerData& loaded = Store().PlayerData;
        EXPECT_FALSE(loaded.IsTimingTickOn);
        EXPECT_EQ(loaded.CurrentCoin, 120);
        EXPECT_FALSE(loaded.IsVibrationOn);
        // Nothing was missing: no error, no copy kept aside, the file as it was.
        EXPECT_EQ(log.Infos(), std::vector<std::string>{"Player data loaded."});
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(SavedText(), older);
        // The directory listing rules out side effects that the text comparison can't see, such as
        // a backup or a copy set aside next to the save.
        EXPECT_EQ(Names(), std::vector<std::string>{"playerdata.json"});
    }
    EXPECT_TRUE(Store().ToggleTimingTick());
    Relaunch();
    EXPECT_TRUE(Store().PlayerData.IsTimingTickOn);
    EXPECT_EQ(Store().PlayerData.CurrentCoin, 120);
}

TEST_F(PlayerDataStore, ARefusedChangeReturnsFalseAndTouchesNothing) {
    struct Case {
        const char* name;
        std::function<bool(DataUtility&)> change;
    };
    const std::vector<Case> cases = {
        {"unlocking an owned skin", [](DataUtility& s) { return s.UnlockNewSkin(1); }},
        {"selecting the selected skin", [](DataUtility& s) { return s.SelectNewSkin(1); }},
        {"selecting a skin not owned", [](DataUtility& s) { return s.SelectNewSkin(4); }},
        {"unlocking an owned bat", [](DataUtility& s) { return s.UnlockNewBat(1); }},
        {"selecting the selected bat", [](DataUtility& s) { return s.SelectNewBat(1); }},
        {"selecting a bat not owned", [](DataUtility& s) { return s.SelectNewBat(12); }},
        {"spending more than the balance", [](DataUtility& s) { return s.ChangeCoin(-50); }},
        {"spending the lowest number",
         [](DataUtility& s) { return s.ChangeCoin(std::numeric_limits<int>::min()); }},
        {"a balance past the 32-bit range",
         [](DataUtility& s) { return s.ChangeCoin(std::numeric_limits<int>::max() - 48); }},
        {"the same name",
         [](DataUtility& s) {
             // ChangeName() gives no result to pass on, so the lambda returns the expected false
             // itself. What tests this case are the checks after it: no entries, no save and an
             // unchanged record.
             s.ChangeName("Player");
             return false;
         }},
    };
    DataUtility& store = Store();
    // The balance of 49 puts two cases exactly one past the limit: spending 50 would leave -1, and
    // adding the largest int minus 48 would give the largest int plus 1. The lowest int is a case
    // of its own because its negation doesn't fit in an int.
    store.PlayerData.CurrentCoin = 49;
    store.SavePlayerData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fileBefore = SavedText();
        const PlayerData recordBefore = store.PlayerData;
        const int savesBefore = faulty_.Calls(FsOperation::CreateTemporary);
        Journal journal(store);
        EXPECT_FALSE(c.change(store));
        EXPECT_TRUE(journal.Entries().empty());
        EXPECT_EQ(store.PlayerData, recordBefore);
        EXPECT_EQ(faulty_.Calls(FsOperation::CreateTemporary), savesBefore);
        EXPECT_EQ(SavedText(), fileBefore);
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PlayerDataStore, CoinsCanBeSpentDownToZeroAndAChangeOfZeroSavesWithoutReporting) {
    DataUtility& store = Store();
    store.PlayerData.CurrentCoin = 50;
    Journal journal(store);
    EXPECT_TRUE(store.ChangeCoin(-50));
    EXPECT_EQ(store.PlayerData.CurrentCoin, 0);
    EXPECT_EQ(reports_, std::vector<std::string>{"spent 50  "});

    reports_.clear();
    store.PlayerData.CurrentCoin = 30;
    EXPECT_TRUE(store.ChangeCoin(0));
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(journal.Entries().back(), "Player data saved.");
    // A coin change adds three entries: the event, the log line and the save line. The event is
    // therefore third from the end.
    EXPECT_EQ(journal.Entries()[journal.Entries().size() - 3], "coin 0 30");
    EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));

    // One below the largest int, so the first coin lands exactly on the limit and is accepted, and
    // the second would overflow and is refused with the balance unchanged.
    store.PlayerData.CurrentCoin = std::numeric_limits<int>::max() - 1;
    EXPECT_TRUE(store.ChangeCoin(1));
    EXPECT_FALSE(store.ChangeCoin(1));
    EXPECT_EQ(store.PlayerData.CurrentCoin, std::numeric_limits<int>::max());
}

TEST_F(PlayerDataStore, UnlocksKeepTheOwnedListsSortedWithoutRepeats) {
    DataUtility& store = Store();
    EXPECT_TRUE(store.UnlockNewSkin(5));
    EXPECT_TRUE(store.UnlockNewSkin(3));
    // Skin 5 was unlocked before skin 3, so this order shows sorting by id, not by time of
    // unlocking.
    EXPECT_EQ(store.PlayerData.UnlockedSkins, (Ints{1, 3, 5}));
    Journal journal(store);
    EXPECT_FALSE(store.UnlockNewSkin(5));
    EXPECT_TRUE(journal.Entries().empty());
    EXPECT_TRUE(store.UnlockNewBat(12));
    EXPECT_TRUE(store.UnlockNewBat(2));
    EXPECT_EQ(store.PlayerData.UnlockedBats, (Ints{1, 2, 12}));
    Relaunch();
    EXPECT_EQ(Store().PlayerData.UnlockedSkins, (Ints{1, 3, 5}));
}

TEST_F(PlayerDataStore, ANewHighScoreWaitsForTheNextSave) {
    DataUtility& store = Store();
    store.PlayerData.HighScore = 300;
    store.SavePlayerData();
    // Equalling the record is not a new high score; only a larger number counts.
    EXPECT_FALSE(store.SetHighScore(300));
    EXPECT_TRUE(store.SetHighScore(301));
    EXPECT_EQ(store.PlayerData.HighScore, 301);
    // Memory already holds 301 while the file still says 300. The comma in the pattern ends the
    // number, so a longer one such as 3001 would not match. The draw counted next stands in for
    // any change that saves.
    EXPECT_NE(SavedText().find(R"("HighScore":300,)"), std::string::npos);
    store.IncrementDrawCount();
    EXPECT_NE(SavedText().find(R"("HighScore":301,)"), std::string::npos);
}

TEST_F(PlayerDataStore, CountersStopAtTheLargestNumberTheFileHolds) {
    DataUtility& store = Store();
    store.PlayerData.TotalWins = std::numeric_limits<int>::max();
    store.IncrementWinCount();
    EXPECT_EQ(store.PlayerData.TotalWins, std::numeric_limits<int>::max());
    // The counter stays at its limit instead of wrapping to a negative number, yet the win is
    // still reported, with the unchanged total.
    EXPECT_EQ(reports_, std::vector<std::string>{"wins 2147483647"});
}

TEST_F(PlayerDataStore, AnyNameComesBackUnchangedAfterARelaunch) {
    // The name with a NUL is built with its length, 6 + 1 + 5 = 12 bytes, because the constructor
    // that takes only a pointer would stop at the NUL. Each name goes through the file and back,
    // so the escaping of the writer and the reader is tested together.
    const std::vector<std::pair<const char*, std::string>> names = {
        {"quotes and backslashes", R"(Ann "the \bat\" O'Neil)"},
        {"control characters", std::string("tab\there\nline\x01\x1f\x7f")},
        {"a NUL inside", std::string("before\0after", 12)},
        {"emoji",
         "\xF0\x9F\x8F\x8F\xE2\x9A\xBE Slugger \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F"
         "\x9A\x80"},
        {"right to left", "\xD7\xA9\xD7\x97\xD7\xA7\xD7\x9F \xD8\xB9\xD9\x84\xD9\x8A"},
        {"empty", ""},
        {"a megabyte", std::string(1 << 20, 'm')},
    };
    for (const auto& [what, name] : names) {
        SCOPED_TRACE(what);
        Store().ChangeName(name);
        Relaunch();
        EXPECT_EQ(Store().PlayerData.Name, name);
    }
}

TEST_F(PlayerDataStore, InvalidUtf8InANameIsReplacedBeforeItIsStored) {
    DataUtility& store = Store();
    Journal journal(store);
    store.ChangeName("Bad\xFF\xC3 name\xE2\x82");
    // EF BF BD is U+FFFD in UTF-8. FF and the lone C3 are replaced one by one, while the cut-off
    // sequence E2 82 at the end becomes a single replacement, which makes three in all.
    const std::string repaired = "Bad\xEF\xBF\xBD\xEF\xBF\xBD name\xEF\xBF\xBD";
    EXPECT_EQ(store.PlayerData.Name, repaired);
    EXPECT_EQ(journal.Entries().front(), "name " + repaired);
    EXPECT_EQ(SavedText(), SerializePlayerData(store.PlayerData));

    const std::size_t entries = journal.Entries().size();
    store.ChangeName("Bad\xFF\xC3 name\xE2\x82");  // the same name, once repaired
    EXPECT_EQ(journal.Entries().size(), entries);

    store.PlayerData.Name = "raw\x80";  // a direct write still never reaches the file raw
    store.SavePlayerData();
    Relaunch();
    EXPECT_EQ(Store().PlayerData.Name, "raw\xEF\xBF\xBD");
}

TEST_F(PlayerDataStore, ValuesOutsideTheGameRulesStayAsReadAndNothingBreaks) {
    PlayerData odd;
    odd.SelectedSkin = 99;
    odd.UnlockedSkins = {99, 4, 4};
    odd.SelectedBat = -2;
    odd.CurrentCoin = -5;
    Put("playerdata.json", SerializePlayerData(odd));
    DataUtility& store = Store();
    EXPECT_EQ(store.PlayerData, odd);
    // The resulting balance decides, not the sign of the change: -5 + 3 is still below zero and is
    // refused, while -5 + 10 gives 5 and is accepted.
    EXPECT_FALSE(store.ChangeCoin(3));
    EXPECT_TRUE(store.ChangeCoin(10));
    EXPECT_EQ(store.PlayerData.CurrentCoin, 5);
    EXPECT_TRUE(store.UnlockNewSkin(1));
    // Unlocking puts the whole list in order, not just the new id, but the repeated 4 read from
    // the file stays.
    EXPECT_EQ(store.PlayerData.UnlockedSkins, (Ints{1, 4, 4, 99}));
    EXPECT_NE(store.PlayerData.ToString().find("Selected Skin: 99"), std::string::npos);
}

TEST_F(PlayerDataStore, ClearingDeletesTheSaveSoTheNextLaunchMigratesAgain) {
    PutLegacyStore(R"({"floats":{"Coins":40}})");
    DataUtility& store = Store();
    store.ChangeCoin(60);
    store.ChangeCoin(1);  // a backup exists now too
    // The backup is one save behind: 40 migrated coins plus 60 make 100, and the last coin brings
    // the save itself to 101. An assertion, because without a backup the listing below could not
    // show that clearing removes it too.
    ASSERT_EQ(Read("playerdata.json.bak"), SerializePlayerData(RecordWithCoins(100)));
    LogCapture log;
    EXPECT_TRUE(DataUtility::ClearAllPlayerData());
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"All playerData cleared."});
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_EQ(store.PlayerData.CurrentCoin, 101);  // memory is untouched
    EXPECT_EQ(Names(), std::vector<std::string>{"legacy-preferences.json"});
    Relaunch();
    EXPECT_EQ(Store().PlayerData.CurrentCoin, 40);
}

TEST_F(PlayerDataStore, TheClearDataCommandRunsTheConsoleActionWithoutAWindow) {
    Store().ChangeCoin(5);
    Relaunch();
    // With the override cleared, the directory handed to the command is what has to lead it to the
    // save.
    Platform::DataDirectory::ClearOverride();
    LogCapture log;
    EXPECT_EQ(RunClearDataCommand(directory_), 0);
    EXPECT_EQ(log.Infos(),
              (std::vector<std::string>{"Clearing Player Data", "All playerData cleared."}));
    EXPECT_EQ(SavedText(), "<none>");
    EXPECT_EQ(RunClearDataCommand(directory_), 0);  // nothing left to clear is no failure

    Put("playerdata.json", kFreshFile);
    // A removal refused with EACCES must make the command return 1, keep the save byte for byte
    // and log one error in place of the cleared line. The log is emptied first because it still
    // holds the lines of the two earlier runs.
    faulty_.FailCall(FsOperation::Remove, 2, EACCES);
    log.Clear();
    EXPECT_EQ(RunClearDataCommand(directory_), 1);
    EXPECT_EQ(SavedText(), kFreshFile);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Clearing Player Data"});
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PlayerDataStore, TheTextFormListsTheRecord) {
    PlayerData record;
    record.Name = "Ann";
    record.SelectedSkin = 3;
    record.UnlockedSkins = {1, 3};
    record.UnlockedBats = {1, 7};
    record.CurrentCoin = 42;
    record.IsVibrationOn = false;
    EXPECT_EQ(record.ToString(),
              "Name: Ann\nSelected Skin: 3\nUnlocked Skins:\n*1\n*3\nSelected Bat: 1\nUnlocked "
              "Bats:\n*1\n*7\nCurrent Coin: 42\nMusic On: True\nVibration On: False");
}

TEST_F(PlayerDataStore, TheGameServicesHearOfCoinsAndWins) {
    // Takes the fixture's recording functions out again, so that coins and wins reach the services
    // themselves and show up in the files read below.
    DataUtility::ResetServiceReports();
    DataUtility& store = Store();
    LeaderboardHelper::Instance();  // signs in to the game services, which takes a moment
    // Runs the engine before anything is reported, so that the sign-in has finished when the win
    // comes. Store() must have been called by now, since it is what creates engine_.
    for (int frame = 0; frame < 600; ++frame) {
        engine_->StepFixed();
    }
    store.ChangeCoin(25);
    store.ChangeCoin(-5);
    store.IncrementWinCount();
    const std::string analytics = Read("analytics-events.jsonl");
    EXPECT_NE(analytics.find(R"("flow":"Source","currency":"Money","amount":25,)"
                             R"("itemType":"earned","itemId":"earned")"),
              std::string::npos)
        << analytics;
    // Spending 5 is written as a "Sink" of positive 5, with the same empty type and id that the
    // recorded reports show for spending.
    EXPECT_NE(analytics.find(R"("flow":"Sink","currency":"Money","amount":5,)"
                             R"("itemType":"","itemId":"")"),
              std::string::npos)
        << analytics;
    EXPECT_NE(Read("leaderboards.json").find(R"({"Total Wins":{"score":1,)"), std::string::npos)
        << Read("leaderboards.json");
}

}  // namespace
}  // namespace Crashyard::Testing
