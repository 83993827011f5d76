/*
 * Sorts match results into wins, draws and losses and adds tallies together, so that jobs played
 * apart can be summed into one.
 */
#include "app/SimulationTally.h"

#include "match/MatchData.h"

namespace Crashyard {

double ResultCount::WinRate() const {
    const std::int64_t games = Games();
    return games > 0 ? static_cast<double>(wins) / static_cast<double>(games) : 0.0;
}

// The match itself decides a win and the scores only tell a draw from a loss, so each result lands
// in exactly one count.
void ResultCount::Count(const MatchData& result) {
    if (result.DidPlayerWin()) {
        ++wins;
    } else if (result.PlayerScore == result.BotScore) {
        ++draws;
    } else {
        ++losses;
    }
}

ResultCount& ResultCount::operator+=(const ResultCount& other) {
    wins += other.wins;
    draws += other.draws;
    losses += other.losses;
    return *this;
}

ResultCount SimulationTally::LadderResults() const {
    ResultCount all;
    for (const ResultCount& round : rounds) {
        all += round;
    }
    return all;
}

// Names each field by hand: a new one has to be added here too, or it would silently be missing
// from the sums.
SimulationTally& SimulationTally::operator+=(const SimulationTally& other) {
    for (int round = 0; round < Rounds; ++round) {
        rounds[round] += other.rounds[round];
    }
    challenges += other.challenges;
    bonusGames += other.bonusGames;
    ladderCoins += other.ladderCoins;
    ladderFrames += other.ladderFrames;
    bonusCoins += other.bonusCoins;
    ladders += other.ladders;
    champions += other.champions;
    playerBalls += other.playerBalls;
    perfectHits += other.perfectHits;
    normalHits += other.normalHits;
    games += other.games;
    unfinishedGames += other.unfinishedGames;
    return *this;
}

}  // namespace Crashyard
