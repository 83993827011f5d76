#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/sdk/GameServicesPlatform.h"

namespace Platform::Sdk {

class ServiceHost;

// Game services on this machine: the sign-in ends after a short delay (or fails, when the
// settings say so), and each leaderboard keeps the player's best score in
// "leaderboards.json" in the data directory:
//   {"Total Wins":{"score":12,"updated":"2026-12-23T10:45:52.250Z"}}
// Showing a leaderboard opens the leaderboard overlay with the player's row, under the name the
// game gives.
class LocalGameServices final : public GameServicesPlatform {
public:
    static constexpr const char* FileName = "leaderboards.json";
    // The game keeps one board; the room is for a few hundred.
    static constexpr std::size_t MaxFileBytes = 64 * 1024;
    // The row of a player without a name.
    static constexpr const char* UnnamedPlayer = "You";

    explicit LocalGameServices(ServiceHost& host) : host_(host) {}

    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;
    void ReportScore(std::int64_t score, const std::string& leaderboard) override;
    void ShowLeaderboard(const std::string& leaderboard) override;
    void SetPlayerName(const std::string& name) override { playerName_ = name; }

    std::optional<std::int64_t> BestScore(const std::string& leaderboard) const;
    std::string Path() const;

private:
    ServiceHost& host_;
    bool signingIn_ = false;
    bool initialized_ = false;
    std::string playerName_;
};

}  // namespace Platform::Sdk
