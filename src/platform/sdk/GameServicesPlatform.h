#pragma once

#include <cstdint>
#include <string>

namespace Platform::Sdk {

// The game services platform of the phone: a sign-in, leaderboards named by the game, and the
// platform's own leaderboard screen.
class GameServicesPlatform {
public:
    virtual ~GameServicesPlatform() = default;

    virtual bool IsInitialized() const = 0;
    // Signs in later, on the main thread; a failed sign-in leaves it uninitialised.
    virtual void Initialize() = 0;
    // No answer comes back; a score below the best one kept does not replace it.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboard) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
    // The name the platform's screens give the player. A phone's game services know the
    // signed-in account's name and may keep that; a platform without accounts shows this one.
    virtual void SetPlayerName(const std::string& name) = 0;
};

}  // namespace Platform::Sdk
