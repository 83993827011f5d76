/*
 * Holds the player's record in memory and keeps it in step with its file. A typical change edits
 * the record, raises an event for listeners, and asks for a save; a request that changes nothing
 * returns early, without event or save. Saves pass through one gate, which holds them back while a
 * OneSave is open and then writes once. Loading takes the file, then its backup, then the legacy
 * preferences. The file system and the service reports are shared by all stores, and the file
 * system should be chosen before a store first touches its file.
 */
#include "flow/DataUtility.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "flow/PlayerPrefsConstants.h"
#include "platform/DataDirectory.h"
#include "platform/Log.h"
#include "platform/Storage.h"
#include "platform/Utf8.h"
#include "services/LeaderboardHelper.h"
#include "services/SDKManager.h"

namespace Crashyard {

namespace {

using Data::PlayerPrefsConstants;
using Platform::Log;

// The methods take int while the record and its lists hold int32_t, so ids and counts pass between
// them without loss.
static_assert(sizeof(int) == sizeof(std::int32_t), "the record's numbers are 32-bit");

// Each report looks up its service when it is called, not when it is made. A service that starts
// later is therefore still reached, and a report with no service present is dropped quietly.
DataUtility::ServiceReports ReportsToTheGameServices() {
    return {
        [](int amount, const std::string& itemType, const std::string& itemId) {
            if (Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
                sdk->SendCurrencyEarned(amount, itemType, itemId);
            }
        },
        [](int amount, const std::string& itemType, const std::string& itemId) {
            if (Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
                sdk->SendCurrencySpent(amount, itemType, itemId);
            }
        },
        [](int winCount) {
            if (Platform::Ref<LeaderboardHelper> leaderboard = LeaderboardHelper::Instance()) {
                leaderboard->ReportNewWinCount(winCount);
            }
        },
    };
}

struct SharedState {
    Platform::FileSystem* fileSystem = nullptr;  // not owned; null: the real one
    DataUtility::ServiceReports reports = ReportsToTheGameServices();
};

// The state is built on first use, so it is ready even for a caller that runs during static
// initialisation.
SharedState& Shared() {
    static SharedState state;
    return state;
}

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

// The old store kept the selection zero-based; a count past the 32-bit range cannot be one.
std::int32_t OneBased(std::int32_t zeroBased, std::string_view key) {
    // Index 0 becomes 1 and 4 becomes 5; adding one to the largest value would overflow, so it is
    // caught first.
    if (zeroBased == std::numeric_limits<std::int32_t>::max()) {
        Log::Error("Player data: the legacy \"" + std::string(key) +
                   "\" is out of range; the first one is selected");
        return 1;
    }
    return zeroBased + 1;
}

// The old store kept coins as a float; the record keeps whole coins, cut toward zero.
std::int32_t WholeCoins(float coins) {
    // The test is written as "not inside the range" so that NaN, which fails every comparison, is
    // refused too. Casting such a value or one out of range would be undefined. 12.9 gives 12, and
    // -0.5 gives 0.
    if (!(coins > -2147483649.0 && coins < 2147483648.0)) {
        Log::Error("Player data: the legacy coin balance is out of range; it starts at 0");
        return 0;
    }
    return static_cast<std::int32_t>(coins);
}

// Only a stored value of exactly 1 counts as owned; a missing key takes the item's own default,
// which is how items owned from the start get in. The ids come out in the order of the key table.
template <std::size_t Count>
std::vector<std::int32_t> OwnedItems(const Platform::LegacyPreferences& preferences,
                                     const std::array<Data::LegacyOwnedItemKey, Count>& keys) {
    std::vector<std::int32_t> owned;
    for (const Data::LegacyOwnedItemKey& item : keys) {
        if (preferences.GetInt(item.key, item.defaultValue) == 1) {
            owned.push_back(item.itemId);
        }
    }
    return owned;
}

bool Holds(const std::vector<std::int32_t>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// A report may be left empty, since the callers test each one before calling it. The replacement
// holds for all stores until it is reset.
void DataUtility::SetServiceReports(ServiceReports reports) {
    Shared().reports = std::move(reports);
}

void DataUtility::ResetServiceReports() {
    Shared().reports = ReportsToTheGameServices();
}

// Only the address is kept, so the file system must outlive its use here or be replaced through
// UseDefaultFileSystem first.
void DataUtility::UseFileSystem(Platform::FileSystem& fileSystem) {
    Shared().fileSystem = &fileSystem;
}

void DataUtility::UseDefaultFileSystem() {
    Shared().fileSystem = nullptr;
}

Platform::FileSystem& DataUtility::Files() {
    Platform::FileSystem* chosen = Shared().fileSystem;
    return chosen != nullptr ? *chosen : Platform::DefaultFileSystem();
}

std::string DataUtility::PlayerDataFilePath() {
    return Platform::JoinPath(Platform::DataDirectory::Path(Files()), PlayerDataFileName);
}

void DataUtility::OnSingletonAwake() {
    LoadPlayerData();
}

// The file object is made on first use and then kept, with the file system and path of that
// moment. A later change of either does not reach it.
PlayerDataFile& DataUtility::File() {
    if (!file_) {
        file_.emplace(Files(), PlayerDataFilePath());
    }
    return *file_;
}

void DataUtility::LoadPlayerData() {
    PlayerDataFile::Loaded loaded = File().Load();
    switch (loaded.source) {
        case PlayerDataFile::Source::File:
            PlayerData = std::move(*loaded.record);
            Log::Info("Player data loaded.");
            return;
        case PlayerDataFile::Source::Backup:
            PlayerData = std::move(*loaded.record);
            Log::Info("Player data restored from the previous save.");
            // Saved at once so that the restored record is written out as the current save again.
            SavePlayerData();
            return;
        case PlayerDataFile::Source::Nothing:
            // With neither a save nor a backup, the record is built from the legacy preferences,
            // or from their defaults for a new player. Saving it means the next start loads the
            // file and does not convert again.
            PlayerData = ParseOldSystemData();
            SavePlayerData();
            Log::Info("Player data initialized.");
            return;
    }
}

// Groups several changes into one write. Guards may nest: with two open, the count falls from 2 to
// 1 without writing, and the write comes when the outer one closes.
DataUtility::OneSave::OneSave(Platform::Ref<DataUtility> store) : store_(std::move(store)) {
    if (DataUtility* data = store_.Get()) {
        ++data->openActions_;
    }
}

DataUtility::OneSave::~OneSave() {
    // The store may be gone before the guard ends, so it is looked up again here.
    if (DataUtility* data = store_.Get()) {
        data->FinishAction();
    }
}

void DataUtility::FinishAction() {
    // Writes only when the last guard closes and some change asked for a save in the meantime; a
    // group that changed nothing leaves the file alone.
    if (--openActions_ > 0 || !saveWaiting_) {
        return;
    }
    // The flag is cleared before the write, so the next group starts with no save waiting.
    saveWaiting_ = false;
    WritePlayerData();
}

// While a guard is open this only notes that a save is wanted. However many changes ask, one write
// follows, and it holds the record as it stands at the end.
void DataUtility::SavePlayerData() {
    if (openActions_ > 0) {
        saveWaiting_ = true;
        return;
    }
    WritePlayerData();
}

// The whole record is written each time, so after a failure the next successful save also carries
// the changes that were missed.
void DataUtility::WritePlayerData() {
    if (File().Save(PlayerData)) {
        Log::Info("Player data saved.");
    } else {
        Log::Error("Player data not saved; the last save stays, and the next change tries again.");
    }
}

bool DataUtility::IsInitialized() {
    return File().Exists();
}

// Works on a file object of its own, not on file_, and leaves the record in memory as it is. A
// store that is still in use would write that record out again at its next save.
bool DataUtility::ClearAllPlayerData() {
    if (!PlayerDataFile(Files(), PlayerDataFilePath()).Clear()) {
        return false;  // the file system said why
    }
    Log::Info("All playerData cleared.");
    return true;
}

Crashyard::PlayerData DataUtility::ParseOldSystemData() {
    return ParseOldSystemData(
        Platform::LegacyPreferences::Load(Files(), Platform::DataDirectory::Path(Files())));
}

Crashyard::PlayerData DataUtility::ParseOldSystemData(
    const Platform::LegacyPreferences& preferences) {
    std::vector<std::int32_t> skins = OwnedItems(preferences, Data::LegacySkinKeys);
    std::vector<std::int32_t> bats = OwnedItems(preferences, Data::LegacyBatKeys);
    Crashyard::PlayerData record;
    record.Name = preferences.GetString(PlayerPrefsConstants::USERNAME_PREFS_KEY, "Player");
    // The legacy default of 0 becomes 1, so a new player starts with the first skin, and likewise
    // with the first bat below.
    record.SelectedSkin = OneBased(preferences.GetInt(PlayerPrefsConstants::CHARACTER_PREFS_KEY, 0),
                                   PlayerPrefsConstants::CHARACTER_PREFS_KEY);
    record.UnlockedSkins = std::move(skins);
    record.SelectedBat = OneBased(preferences.GetInt(PlayerPrefsConstants::BAT_PREFS_KEY, 0),
                                  PlayerPrefsConstants::BAT_PREFS_KEY);
    record.UnlockedBats = std::move(bats);
    record.CurrentCoin = WholeCoins(preferences.GetFloat(PlayerPrefsConstants::COIN_PREFS_KEY, 0));
    // A missing key means on, for sound and vibration alike; a stored value other than 1 means
    // off.
    record.IsAudioOn = preferences.GetInt(PlayerPrefsConstants::SOUND_PREFS_KEY, 1) == 1;
    record.IsVibrationOn = preferences.GetInt(PlayerPrefsConstants::VIBRATE_PREFS_KEY, 1) == 1;
    record.HighScore = preferences.GetInt(PlayerPrefsConstants::HIGHSCORE_PREFS_KEY, 0);
    // The round is not read from the legacy preferences, so a converted player starts at 0.
    record.CurrentRound = 0;
    record.TotalWins = preferences.GetInt(PlayerPrefsConstants::WIN_COUNT_PREFS_KEY, 0);
    record.TotalDraws = preferences.GetInt(PlayerPrefsConstants::TIE_COUNT_PREFS_KEY, 0);
    record.TotalLosses = preferences.GetInt(PlayerPrefsConstants::LOSE_COUNT_PREFS_KEY, 0);
    record.ProgressWinCount =
        preferences.GetInt(PlayerPrefsConstants::PROGRESS_WIN_COUNT_PREFS_KEY, 0);
    record.NextProgressReward =
        preferences.GetInt(PlayerPrefsConstants::NEXT_PROGRESS_REWARD_PREFS_KEY, 0);
    return record;
}

void DataUtility::ChangeName(const std::string& newName) {
    // Invalid UTF-8 is replaced before the comparison, so the check, the record and the event all
    // use the same cleaned text.
    const std::string name = Platform::Utf8::ReplaceInvalid(newName);
    if (name == PlayerData.Name) {
        return;
    }
    PlayerData.Name = name;
    PlayerNameChanged.Raise(name);
    Log::Info("Player name changed to: " + name);
    SavePlayerData();
}

// Returns false when the skin is already owned, so the list holds no duplicates through this path.
// The list is sorted again after each addition, and the event is raised after the change, so a
// listener already sees the skin as unlocked.
bool DataUtility::UnlockNewSkin(int newSkinId) {
    if (Holds(PlayerData.UnlockedSkins, newSkinId)) {
        return false;
    }
    PlayerData.UnlockedSkins.push_back(newSkinId);
    std::sort(PlayerData.UnlockedSkins.begin(), PlayerData.UnlockedSkins.end());
    NewSkinUnlocked.Raise(newSkinId);
    Log::Info("New skin unlocked: " + std::to_string(newSkinId));
    SavePlayerData();
    return true;
}

bool DataUtility::IsSkinUnlocked(int skinId) const {
    return Holds(PlayerData.UnlockedSkins, skinId);
}

bool DataUtility::IsBatUnlocked(int batId) const {
    return Holds(PlayerData.UnlockedBats, batId);
}

// False means either that the skin is already selected or that it is still locked; the caller
// cannot tell which from the result.
bool DataUtility::SelectNewSkin(int newSkinId) {
    if (newSkinId == PlayerData.SelectedSkin || !Holds(PlayerData.UnlockedSkins, newSkinId)) {
        return false;
    }
    PlayerData.SelectedSkin = newSkinId;
    SelectedSkinChanged.Raise(newSkinId);
    Log::Info("Selected new skin: " + std::to_string(newSkinId));
    SavePlayerData();
    return true;
}

// Works as UnlockNewSkin does, on the list of bats; unlocking a bat does not select it.
bool DataUtility::UnlockNewBat(int newBatId) {
    if (Holds(PlayerData.UnlockedBats, newBatId)) {
        return false;
    }
    PlayerData.UnlockedBats.push_back(newBatId);
    std::sort(PlayerData.UnlockedBats.begin(), PlayerData.UnlockedBats.end());
    NewBatUnlocked.Raise(newBatId);
    Log::Info("New bat unlocked: " + std::to_string(newBatId));
    SavePlayerData();
    return true;
}

bool DataUtility::SelectNewBat(int newBatId) {
    if (newBatId == PlayerData.SelectedBat || !Holds(PlayerData.UnlockedBats, newBatId)) {
        return false;
    }
    PlayerData.SelectedBat = newBatId;
    SelectedBatChanged.Raise(newBatId);
    Log::Info("Selected new bat: " + std::to_string(newBatId));
    SavePlayerData();
    return true;
}

// Refuses any change that would leave the balance below 0 or above the 32-bit maximum, and then
// reports and saves nothing. With 30 coins, a change of -50 gives -20 and returns false, so a
// caller can use the result to decide whether a purchase goes through.
bool DataUtility::ChangeCoin(int changeAmount) {
    // The sum is made in 64 bits, because 2147483647 + 1 would overflow before it could be
    // checked.
    const std::int64_t balance = std::int64_t{PlayerData.CurrentCoin} + changeAmount;
    if (balance < 0 || balance > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    const ServiceReports& reports = Shared().reports;
    // The sign picks the report, and a spend is sent as a positive amount: -50 is reported as 50.
    // A change of 0 sends neither, but still raises the event and saves.
    if (changeAmount > 0 && reports.SendCurrencyEarned) {
        reports.SendCurrencyEarned(changeAmount, "earned", "earned");
    } else if (changeAmount < 0 && reports.SendCurrencySpent) {
        // A spend accepted here is never INT_MIN: the balance would have gone below 0.
        reports.SendCurrencySpent(-changeAmount, "", "");
    }
    PlayerData.CurrentCoin = static_cast<std::int32_t>(balance);
    // Listeners get the signed change first and the new balance second.
    CurrentCoinChanged.Raise(changeAmount, PlayerData.CurrentCoin);
    Log::Info("Coin changed by " + std::to_string(changeAmount) +
              " - current amount: " + std::to_string(PlayerData.CurrentCoin));
    SavePlayerData();
    return true;
}

// Returns the new state, not the old one; the two toggles below do the same.
bool DataUtility::ToggleAudio() {
    PlayerData.IsAudioOn = !PlayerData.IsAudioOn;
    MusicStateChanged.Raise(PlayerData.IsAudioOn);
    Log::Info(std::string("Audio toggled to: ") + TrueOrFalse(PlayerData.IsAudioOn));
    SavePlayerData();
    return PlayerData.IsAudioOn;
}

bool DataUtility::ToggleVibration() {
    PlayerData.IsVibrationOn = !PlayerData.IsVibrationOn;
    VibrationStateChanged.Raise(PlayerData.IsVibrationOn);
    Log::Info(std::string("Vibration toggled to: ") + TrueOrFalse(PlayerData.IsVibrationOn));
    SavePlayerData();
    return PlayerData.IsVibrationOn;
}

bool DataUtility::ToggleTimingTick() {
    PlayerData.IsTimingTickOn = !PlayerData.IsTimingTickOn;
    TimingTickStateChanged.Raise(PlayerData.IsTimingTickOn);
    Log::Info(std::string("Timing tick toggled to: ") + TrueOrFalse(PlayerData.IsTimingTickOn));
    SavePlayerData();
    return PlayerData.IsTimingTickOn;
}

void DataUtility::IncrementWinCount() {
    PlayerData.TotalWins = OneMore(PlayerData.TotalWins);
    if (const ServiceReports& reports = Shared().reports; reports.ReportNewWinCount) {
        // The service gets the new total, not the one win just added.
        reports.ReportNewWinCount(PlayerData.TotalWins);
    }
    SavePlayerData();
}

void DataUtility::IncrementDrawCount() {
    PlayerData.TotalDraws = OneMore(PlayerData.TotalDraws);
    SavePlayerData();
}

void DataUtility::IncrementLossCount() {
    PlayerData.TotalLosses = OneMore(PlayerData.TotalLosses);
    SavePlayerData();
}

void DataUtility::ChangeCurrentRound(int round) {
    PlayerData.CurrentRound = round;
    SavePlayerData();
}

// Only a higher score replaces the old one; an equal score returns false. This changes the record
// in memory alone, so the new score reaches the file with the next save.
bool DataUtility::SetHighScore(int newScore) {
    if (PlayerData.HighScore >= newScore) {
        return false;
    }
    PlayerData.HighScore = newScore;
    return true;
}

}  // namespace Crashyard
