#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/FreshInstall.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Storage.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/sdk/ServiceSettings.h"

namespace Crashyard::Testing {

// 2026-12-23T10:00:00Z: runs start on a fixed clock, so due times and time stamps are exact.
inline constexpr std::int64_t kLaunchTime = 1798020000;
inline constexpr double kDay = 24.0 * 60 * 60;

// A fresh install whose service settings run on a fixed clock with account ids of their own, and
// an engine made on Launch() so that a test can change the settings first.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        freshInstall_.emplace();
        Settings().startTime = kLaunchTime;
        Settings().rewardedAdUnit = "0123456789abcdef0123456789abcdef";
        Settings().fallbackGameId = "1234567";
    }

    void TearDown() override {
        engine_.reset();
        freshInstall_.reset();
    }

    static Platform::Sdk::ServiceSettings& Settings() {
        return Platform::Sdk::ServiceSettings::Current();
    }

    Platform::Engine& Launch() {
        engine_.reset();
        engine_ = std::make_unique<Platform::Engine>();
        return *engine_;
    }

    // The app closes and opens again `secondsLater`.
    Platform::Engine& Relaunch(double secondsLater) {
        Settings().startTime = *Settings().startTime + static_cast<std::int64_t>(secondsLater);
        return Launch();
    }

    Platform::Engine& GetEngine() { return *engine_; }
    Platform::Sdk::ServiceHost& Host() { return *Platform::Sdk::ServiceHost::Current(); }
    void RunFor(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }
    void RunFrames(std::uint64_t frames) { Platform::HeadlessDriver(*engine_).RunFrames(frames); }

    std::string PathOf(const std::string& fileName) const {
        return Platform::JoinPath(freshInstall_->Path(), fileName);
    }

    void WriteFile(const std::string& fileName, const std::string& content) const {
        std::ofstream(PathOf(fileName), std::ios::binary) << content;
    }

    // Every line of a JSON-lines file, each of which must be a JSON object.
    std::vector<nlohmann::json> ReadJsonLines(const std::string& fileName) const {
        std::vector<nlohmann::json> lines;
        std::ifstream file(PathOf(fileName));
        for (std::string line; std::getline(file, line);) {
            nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(parsed.is_object()) << fileName << ": " << line;
            lines.push_back(std::move(parsed));
        }
        return lines;
    }

    // Made in SetUp rather than with the fixture, so that tearing down and setting up again
    // starts a case over on a new phone.
    std::optional<FreshInstall> freshInstall_;
    std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Crashyard::Testing
