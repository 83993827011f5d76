#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"

namespace Crashyard {

// The running state and the result of one match. The match is its only writer; the game
// controller and the screens read it once the match is over.
class MatchData {
public:
    std::int32_t Round = 0;
    bool IsBonusGame = false;
    bool IsChallengeGame = false;
    std::string PlayerName;
    Platform::ColorRgba PlayerColor{};
    // Never below 0.
    std::int32_t PlayerScore = 0;
    std::int32_t PlayerPerfectStreak = 0;
    std::int32_t NormalBrokenWindowCount = 0;
    std::int32_t PerfectBrokenWindowCount = 0;
    // Empty in a bonus game.
    std::string BotName;
    // All zero in a bonus game.
    Platform::ColorRgba BotColor{};
    // Never below 0; stays 0 in a bonus game.
    std::int32_t BotScore = 0;
    std::int32_t BotPerfectStreak = 0;

    // A tie is no win.
    bool DidPlayerWin() const { return PlayerScore > BotScore; }
    bool IsFinalGame() const { return Round == FinalRound; }
    // Bonus game: every broken window pays, whatever the scores; otherwise only a win pays.
    std::int32_t GainedCoin() const;

private:
    static constexpr std::int32_t FinalRound = 9;
    static constexpr std::int32_t NormalGameWinCoinReward = 25;
    static constexpr std::int32_t BonusGameNormalBrokenWindowCoinReward = 5;
    static constexpr std::int32_t BonusGamePerfectBrokenWindowCoinReward = 10;
};

}  // namespace Crashyard
