#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioFile.h"
#include "app/ScenarioRunner.h"
#include "app/ScratchDataDirectory.h"
#include "flow/DataUtility.h"
#include "flow/PlayerDataJson.h"
#include "flow/ShopData.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/FileSystem.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace Crashyard::Testing {
namespace {

namespace fs = std::filesystem;

// Stands between the player's store and the disk and, before every step that changes the disk
// and halfway through every write, keeps a copy of the player's files as they lie at that
// moment: what a kill right then would leave behind for the next launch.
class KillAtEveryStep final : public Platform::FileSystem {
public:
    KillAtEveryStep(std::string dataDirectory, std::string keptDirectory)
        : data_(std::move(dataDirectory)), kept_(std::move(keptDirectory)) {}

    // The player's files at each kill, in the order the kills came.
    const std::vector<std::string>& Kills() const { return kills_; }

    Platform::FsResult<std::string> ReadFile(const std::string& path,
                                             const Platform::ReadLimits& limits) override {
        return disk_.ReadFile(path, limits);
    }
    Platform::FsResult<Platform::TemporaryFile> CreateTemporary(
        const std::string& directory, const std::string& prefix) override {
        Keep();
        return disk_.CreateTemporary(directory, prefix);
    }
    Platform::FsStatus Write(Platform::FileHandle handle, std::string_view bytes) override {
        Keep();
        const std::string_view firstHalf = bytes.substr(0, bytes.size() / 2);
        if (Platform::FsStatus written = disk_.Write(handle, firstHalf); !written) {
            return written;
        }
        Keep();
        return disk_.Write(handle, bytes.substr(firstHalf.size()));
    }
    Platform::FsStatus Sync(Platform::FileHandle handle) override { return disk_.Sync(handle); }
    Platform::FsStatus Close(Platform::FileHandle handle) override { return disk_.Close(handle); }
    Platform::FsStatus Rename(const std::string& from, const std::string& to) override {
        Keep();
        return disk_.Rename(from, to);
    }
    Platform::FsStatus SyncDirectory(const std::string& directory) override {
        return disk_.SyncDirectory(directory);
    }
    Platform::FsStatus Remove(const std::string& path) override {
        Keep();
        return disk_.Remove(path);
    }
    Platform::FsResult<std::vector<std::string>> List(const std::string& directory) override {
        return disk_.List(directory);
    }
    Platform::FsResult<bool> Exists(const std::string& path) override { return disk_.Exists(path); }
    Platform::FsStatus CreateDirectories(const std::string& path, mode_t mode) override {
        Keep();
        return disk_.CreateDirectories(path, mode);
    }
    Platform::FsStatus SetMode(const std::string& path, mode_t mode) override {
        Keep();
        return disk_.SetMode(path, mode);
    }
    Platform::FsStatus Link(const std::string& existingPath, const std::string& newPath) override {
        Keep();
        return disk_.Link(existingPath, newPath);
    }

private:
    void Keep() {
        const fs::path copy = fs::path(kept_) / std::to_string(kills_.size());
        fs::create_directories(copy);
        for (const fs::directory_entry& entry : fs::directory_iterator(data_)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.starts_with(DataUtility::PlayerDataFileName)) {
                fs::copy_file(entry.path(), copy / name);
            }
        }
        kills_.push_back(copy.string());
    }

    Platform::PosixFileSystem disk_;
    std::string data_;
    std::string kept_;
    std::vector<std::string> kills_;
};

constexpr int StartingCoins = 700;
constexpr int CoinsForAWin = 25;

// Three purchases and three match ends (a win that pays the first special character, a loss, a
// win), with matches cut to 10 seconds, after the remote settings.
constexpr std::string_view PurchasesAndMatchEnds = R"(
player-file {"Name":"Player","SelectedSkin":1,"UnlockedSkins":[1],"SelectedBat":1,"UnlockedBats":[1],"CurrentCoin":700,"IsAudioOn":true,"IsVibrationOn":true,"HighScore":0,"CurrentRound":0,"TotalWins":0,"TotalDraws":0,"TotalLosses":0,"ProgressWinCount":0,"NextProgressReward":0}
wait 3
press Lobby/MainMenu/ShopButton
wait 1
press Lobby/Shop/PlayerSkinList/ScrollView/Content/Page0/Item3
press Lobby/Shop/BuyButton
press Lobby/Shop/BatSkinTabButton
wait 0.5
press Lobby/Shop/BatSkinList/ScrollView/Content/Page0/Item4
press Lobby/Shop/BuyButton
press Lobby/Shop/SelectButton
wait 1
bat perfect
press Lobby/MainMenu/StartButton
wait 20
expect match result "win"
press InGame/ProgressReward/Card/BackButton
wait 1.5
press InGame/MatchResult/NoThanksButton
wait 1
bat off
press Lobby/MainMenu/StartButton
wait 20
expect match result "loss"
wait 1.5
press InGame/MatchResult/NoThanksButton
wait 1
press Lobby/MainMenu/ShopButton
wait 1
press Lobby/Shop/PlayerSkinList/ScrollView/Content/Page0/Item2
press Lobby/Shop/BuyButton
press Lobby/Shop/SelectButton
wait 1
bat perfect
press Lobby/MainMenu/StartButton
wait 20
expect match result "win"
expect saved /UnlockedSkins [1,2,3,17]
expect saved /UnlockedBats [1,4]
expect saved /CurrentCoin 200
expect saved /TotalWins 2
expect saved /TotalLosses 1
)";

struct ResultFlow {
    const char* name;
    const char* remoteSettings;
};

// The result screen comes at once, or after the ladder screen, which moves the progress track
// only when it hands over to the result screen, seconds after the match's end.
const ResultFlow ResultFlows[] = {
    {"ResultScreen", R"({"normal_game_time": 10})"},
    {"LadderScreenFirst",
     R"({"normal_game_time": 10, "is_tournament_ui_active": true, "tournament_wait_time": 1})"},
};

void PrintTo(const ResultFlow& flow, std::ostream* out) {
    *out << flow.name;
}

// What the player holds for what they paid: the coins, and the shop's price of every item owned.
// Special characters are never sold, so they are worth nothing here.
int Holdings(const PlayerData& record) {
    ShopData shop;
    shop.CreateArrays();
    int worth = record.CurrentCoin;
    for (const int skin : record.UnlockedSkins) {
        worth += std::max(0, shop.GetItemPriceWithId(ItemType::Skin, skin));
    }
    for (const int bat : record.UnlockedBats) {
        worth += std::max(0, shop.GetItemPriceWithId(ItemType::Bat, bat));
    }
    return worth;
}

// The record the game was launched on, then every one it held at the end of a frame, as the trace
// saw them on the disk: the player's record between two of their actions.
std::vector<PlayerData> RecordsBetweenActions(const std::vector<std::string>& trace) {
    PlayerData planted;
    planted.CurrentCoin = StartingCoins;
    std::vector<PlayerData> records = {planted};
    for (const std::string& line : trace) {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.value("type", "") == "save" && entry.contains("content")) {
            if (const PlayerDataReading read = ParsePlayerData(entry["content"].dump());
                read.record) {
                records.push_back(*read.record);
            }
        }
    }
    return records;
}

// The record the next launch finds in these files.
PlayerData Relaunched(const std::string& directory) {
    Platform::DataDirectory::SetOverride(directory);
    const Platform::Engine engine;
    const Platform::Ref<DataUtility> store = DataUtility::Instance();
    return store ? store->PlayerData : PlayerData{};
}

// The game played from the menu through the shop and three matches, killed at every step a save
// takes: after each kill, the next launch finds the coins and everything bought conserved, a coin
// paid for a win only with the win counted, and the record as it stood between two of the
// player's actions, never half of one.
class KillDuringSaves : public ::testing::TestWithParam<ResultFlow> {};

TEST_P(KillDuringSaves, EveryKillDuringPurchasesAndMatchEndsLeavesWholeActions) {
    const ScratchDataDirectory data;
    const ScratchDataDirectory kept;
    ASSERT_FALSE(data.Path().empty());
    ASSERT_FALSE(kept.Path().empty());
    const ScenarioParseResult parsed =
        ParseScenario("remote-config " + std::string(GetParam().remoteSettings) +
                      std::string(PurchasesAndMatchEnds));
    ASSERT_TRUE(parsed.scenario) << parsed.error;

    KillAtEveryStep killer(data.Path(), kept.Path());
    DataUtility::UseFileSystem(killer);
    std::vector<std::string> trace;
    {
        ScenarioRunner runner({data.Path(), 1, {}});
        const bool played = runner.Run(*parsed.scenario);
        trace = runner.Trace().Lines();
        DataUtility::UseDefaultFileSystem();
        ASSERT_TRUE(played) << ::testing::PrintToString(runner.Failures());
    }
    const std::vector<PlayerData> wholeActions = RecordsBetweenActions(trace);
    ASSERT_GE(wholeActions.size(), 1u + 6u);
    ASSERT_GE(killer.Kills().size(), 6u * 6u);

    const int startingHoldings = StartingCoins + 2 * 150;  // the first skin and bat
    Platform::Log::SetConsoleEnabled(false);  // a launch for every kill would flood the output
    for (std::size_t kill = 0; kill < killer.Kills().size(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " in " + killer.Kills()[kill]);
        const PlayerData found = Relaunched(killer.Kills()[kill]);
        EXPECT_EQ(Holdings(found), startingHoldings + CoinsForAWin * found.TotalWins)
            << found.ToString() << "\nwins " << found.TotalWins;
        EXPECT_TRUE(std::find(wholeActions.begin(), wholeActions.end(), found) !=
                    wholeActions.end())
            << "half an action: " << SerializePlayerData(found);
    }
    Platform::DataDirectory::ClearOverride();
    Platform::Log::SetConsoleEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Flows, KillDuringSaves, ::testing::ValuesIn(ResultFlows),
                         [](const ::testing::TestParamInfo<ResultFlow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace Crashyard::Testing
