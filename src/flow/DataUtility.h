#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "flow/PlayerData.h"
#include "flow/PlayerDataFile.h"
#include "flow/Singleton.h"
#include "platform/Event.h"
#include "platform/FileSystem.h"
#include "platform/LegacyPreferences.h"

namespace Crashyard {

// Owns the player's record: loads it when the service is created (carrying an older install
// over from the legacy store on the first launch), and saves it whole after every change it
// makes, or once for a player's action of several (OneSave). A change always goes: change the
// field, raise its event, log one line, save. A refused change returns false and does nothing
// else.
class DataUtility final : public Singleton<DataUtility> {
public:
    static constexpr std::string_view PlayerDataFileName = "playerdata.json";

    // One player action that changes several fields (a purchase: the coins, the unlock and the
    // selection; a match's end: the coins, the counters, the high score and the progress track)
    // is saved once, when it is done, so that a kill in the middle never keeps half of it. While
    // one lives, every change still raises its event and logs its line at once; only the save
    // waits. Actions may nest: the outermost one saves, and only when something changed.
    class OneSave {
    public:
        explicit OneSave(Platform::Ref<DataUtility> store);
        ~OneSave();
        OneSave(const OneSave&) = delete;
        OneSave& operator=(const OneSave&) = delete;

    private:
        Platform::Ref<DataUtility> store_;
    };

    // What the store tells the analytics and leaderboard services. The game's own services
    // (SDKManager, LeaderboardHelper) hear it unless tests listen in their place; an empty
    // callback is skipped.
    struct ServiceReports {
        std::function<void(int amount, const std::string& itemType, const std::string& itemId)>
            SendCurrencyEarned;
        std::function<void(int amount, const std::string& itemType, const std::string& itemId)>
            SendCurrencySpent;
        std::function<void(int winCount)> ReportNewWinCount;
    };
    static void SetServiceReports(ServiceReports reports);
    static void ResetServiceReports();

    // Every file the store touches goes through this one; tests hand in one that fails on cue.
    // Set it before the first Instance(). Without a call, the real file system.
    static void UseFileSystem(Platform::FileSystem& fileSystem);
    static void UseDefaultFileSystem();

    // The app's private data directory joined with PlayerDataFileName.
    static std::string PlayerDataFilePath();

    Crashyard::PlayerData PlayerData;

    Platform::Event<const std::string&> PlayerNameChanged;
    Platform::Event<int> SelectedSkinChanged;
    Platform::Event<int> NewSkinUnlocked;
    Platform::Event<int> SelectedBatChanged;
    Platform::Event<int> NewBatUnlocked;
    Platform::Event<int, int> CurrentCoinChanged;  // change amount, new balance
    Platform::Event<bool> MusicStateChanged;
    Platform::Event<bool> VibrationStateChanged;
    Platform::Event<bool> TimingTickStateChanged;

    void LoadPlayerData();
    // Within a OneSave, the save waits for the action's end.
    void SavePlayerData();
    // True when the player's file exists.
    bool IsInitialized();
    // Deletes the player's file (and its backup); the record in memory stays as it is, so the
    // caller quits right after. True when no file is left.
    static bool ClearAllPlayerData();

    // A record built from the legacy store in the data directory, which stays untouched.
    static Crashyard::PlayerData ParseOldSystemData();
    static Crashyard::PlayerData ParseOldSystemData(const Platform::LegacyPreferences& preferences);

    // Invalid UTF-8 in the name is replaced with U+FFFD first, so the record holds what the file
    // will hold.
    void ChangeName(const std::string& newName);
    bool UnlockNewSkin(int newSkinId);
    bool SelectNewSkin(int newSkinId);
    bool UnlockNewBat(int newBatId);
    bool SelectNewBat(int newBatId);
    bool IsSkinUnlocked(int skinId) const;
    bool IsBatUnlocked(int batId) const;
    // Refused when the balance would go below 0 or past the 32-bit range.
    bool ChangeCoin(int changeAmount);
    bool ToggleAudio();
    bool ToggleVibration();
    bool ToggleTimingTick();

    void IncrementWinCount();
    void IncrementDrawCount();
    void IncrementLossCount();
    void ChangeCurrentRound(int round);
    // Memory only: the new high score reaches the file with the next save.
    bool SetHighScore(int newScore);

protected:
    void OnSingletonAwake() override;

private:
    static Platform::FileSystem& Files();
    PlayerDataFile& File();
    void WritePlayerData();
    void FinishAction();

    std::optional<PlayerDataFile> file_;
    int openActions_ = 0;
    bool saveWaiting_ = false;
};

}  // namespace Crashyard
