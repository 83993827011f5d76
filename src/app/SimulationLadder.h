#pragma once

#include <cstdint>
#include <memory>

namespace Crashyard {

class CharacterData;
class GameplayData;
class MatchData;

// The tournament ladder as the game controller runs it, for a player who never buys a rematch:
// each won round leads to the next, a lost or drawn round sends the player back to round 1, a
// won round 3 or 5 is followed by a bonus game, and after round 9 the ladder starts again
// whatever its result. Bots and their chances come from the selected bot table.
class SimulationLadder {
public:
    // The game the player plays next: the bonus game a won round has earned, else the next round
    // against a new bot.
    std::shared_ptr<const GameplayData> NextGame(const std::shared_ptr<CharacterData>& player);
    void GameFinished(const MatchData& result);

    // The round of the latest ladder game; 0 when the next one is round 1.
    std::int32_t CurrentRound() const { return currentRound; }
    bool IsBonusGameDue() const { return bonusGameDue; }
    // Nothing of a ladder is left to play: the next game starts a new one at round 1.
    bool IsAtStart() const { return currentRound == 0 && !bonusGameDue; }

private:
    std::int32_t currentRound = 0;
    bool bonusGameDue = false;
    std::shared_ptr<const GameplayData> latestGame;
};

}  // namespace Crashyard
