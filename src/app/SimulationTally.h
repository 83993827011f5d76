#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace Crashyard {

class MatchData;

// Wins, draws and losses of the player.
struct ResultCount {
    std::int64_t wins = 0;
    std::int64_t draws = 0;
    std::int64_t losses = 0;

    std::int64_t Games() const { return wins + draws + losses; }
    // The share of games won; 0 without games.
    double WinRate() const;
    void Count(const MatchData& result);
    ResultCount& operator+=(const ResultCount& other);
};

// What a run of simulated games adds up to. Plain numbers, so that a worker process can hand it
// over as bytes and sums come out the same in any order.
struct SimulationTally {
    static constexpr int Rounds = 9;

    std::array<ResultCount, Rounds> rounds{};  // ladder rounds 1 to 9
    ResultCount challenges{};
    std::int64_t bonusGames = 0;
    // Paid by ladder matches and bonus games, and the frames those games took from the count-in
    // to the end of the match.
    std::int64_t ladderCoins = 0;
    std::int64_t ladderFrames = 0;
    std::int64_t bonusCoins = 0;
    // Ladders played to their end (a lost or drawn round, or round 9), and those whose final
    // (round 8) was won.
    std::int64_t ladders = 0;
    std::int64_t champions = 0;
    // Balls pitched to the player in ladder matches, and those hit perfectly or normally; the
    // rest were missed or, bombs, let by.
    std::int64_t playerBalls = 0;
    std::int64_t perfectHits = 0;
    std::int64_t normalHits = 0;
    std::int64_t games = 0;
    // Games that had not ended after far more frames than a match can take.
    std::int64_t unfinishedGames = 0;

    ResultCount LadderResults() const;
    SimulationTally& operator+=(const SimulationTally& other);
};

static_assert(std::is_trivially_copyable_v<SimulationTally>);

}  // namespace Crashyard
