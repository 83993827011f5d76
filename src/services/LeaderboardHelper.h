#pragma once

#include "flow/Singleton.h"

namespace Crashyard {

// Reports the player's total wins to the one leaderboard and opens it.
class LeaderboardHelper : public Singleton<LeaderboardHelper> {
public:
    static constexpr const char* TotalWinsLeaderboard = "Total Wins";
    static constexpr const char* NotInitializedError = "Game services not initialized!";

    // A win while the game services are not signed in is not reported later; the next win
    // reports the new total, which holds it.
    void ReportNewWinCount(int winCount);
    void ShowLeaderboard();

protected:
    void OnSingletonAwake() override;
};

}  // namespace Crashyard
