/*
 * Holds what the leaderboard screen shows and whether it is up. Open fills it and makes it
 * visible, the read side hands out references to the stored board, and PressClose takes it down.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Sdk {

struct LeaderboardRow {
    int rank = 0;
    std::string player;
    std::int64_t score = 0;
};

// The game services' own leaderboard screen: the board's name, its rows and a close button.
class LeaderboardOverlay {
public:
    bool Visible() const { return visible_; }
    const std::string& Leaderboard() const { return leaderboard_; }
    const std::vector<LeaderboardRow>& Rows() const { return rows_; }
    bool HasCloseButton() const { return visible_; }

    bool PressClose() {
        if (!visible_) {
            return false;
        }
        visible_ = false;
        return true;
    }

    void Open(std::string leaderboard, std::vector<LeaderboardRow> rows) {
        // Opening over a visible board simply replaces its name and rows; nothing is refused or
        // queued.
        visible_ = true;
        leaderboard_ = std::move(leaderboard);
        rows_ = std::move(rows);
    }

private:
    bool visible_ = false;
    std::string leaderboard_;
    std::vector<LeaderboardRow> rows_;
};

}  // namespace Platform::Sdk
