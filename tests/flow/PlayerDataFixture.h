#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "flow/PlayerDataJson.h"
#include "platform/Engine.h"
#include "platform/FaultyFileSystem.h"
#include "platform/Storage.h"

namespace Crashyard::Testing {

// A data directory of its own for each test, the store's file system in the test's hands, and
// the reports to analytics and the leaderboard written down.
class PlayerDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DataUtility::UseFileSystem(faulty_);
        DataUtility::SetServiceReports({
            [this](int amount, const std::string& type, const std::string& id) {
                reports_.push_back("earned " + std::to_string(amount) + " " + type + " " + id);
            },
            [this](int amount, const std::string& type, const std::string& id) {
                reports_.push_back("spent " + std::to_string(amount) + " " + type + " " + id);
            },
            [this](int wins) { reports_.push_back("wins " + std::to_string(wins)); },
        });
    }

    void TearDown() override {
        engine_.reset();
        DataUtility::ResetServiceReports();
        DataUtility::UseDefaultFileSystem();
        // A test may have shut the save away from its owner; open it again so that it goes with
        // the directory.
        std::error_code ignored;
        std::filesystem::permissions(Path("playerdata.json"), std::filesystem::perms::owner_all,
                                     ignored);
    }

    // The store as the game finds it, made at this launch's first lookup.
    DataUtility& Store() {
        if (!engine_) {
            engine_ = std::make_unique<Platform::Engine>();
        }
        Platform::Ref<DataUtility> store = DataUtility::Instance();
        EXPECT_TRUE(store);
        return *store;
    }

    // The app quits and starts again: the next Store() loads from disk.
    void Relaunch() { engine_.reset(); }

    std::string Path(const std::string& name) const { return Platform::JoinPath(directory_, name); }
    std::string SavePath() const { return Path("playerdata.json"); }

    void Put(const std::string& name, const std::string& content) {
        std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << content;
    }

    // The file's bytes, or "<none>" when there is no such file.
    std::string Read(const std::string& name) {
        const Platform::FsResult<std::string> read =
            disk_.ReadFile(Path(name), Platform::ReadLimits{kAnyTestFile});
        return read ? read.Value() : "<none>";
    }
    std::string SavedText() { return Read("playerdata.json"); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    unsigned Mode(const std::string& name) const {
        struct stat info {};
        return ::stat(Path(name).c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
    }

    void PutLegacyStore(const std::string& json) {
        Put(std::string(Platform::LegacyPreferences::FileName), json);
    }

    // Larger than any file a test plants, hostile ones included.
    static constexpr std::size_t kAnyTestFile = 64 * 1024 * 1024;

    FreshInstall freshInstall_;
    // The tests read, empty and make again the data directory under this name.
    const std::string directory_ = freshInstall_.Path();
    Platform::PosixFileSystem disk_;
    Platform::FaultyFileSystem faulty_{disk_};
    std::vector<std::string> reports_;
    std::unique_ptr<Platform::Engine> engine_;
};

inline PlayerData RecordWithCoins(int coins) {
    PlayerData record;
    record.CurrentCoin = coins;
    return record;
}

}  // namespace Crashyard::Testing
