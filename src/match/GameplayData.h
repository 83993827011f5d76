#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "match/BotChallengeData.h"
#include "match/CharacterData.h"

namespace Crashyard {

// What one match is set up from: the player, the bot and its strength, the round, and whether
// it is a bonus game. Built by the game controller, shared with the match.
class GameplayData {
public:
    std::shared_ptr<Crashyard::CharacterData> PlayerData;
    // Absent in a bonus game.
    std::shared_ptr<Crashyard::CharacterData> BotData;
    // Absent in a bonus game.
    std::shared_ptr<Crashyard::BotChallengeData> BotChallengeData;
    // Counted from 1; a bonus or challenge game carries the current round, which may be 0.
    std::int32_t Round = 0;
    bool IsBonusGame = false;

    bool IsChallengeGame() const { return BotChallengeData && BotChallengeData->IsChallengeBot; }
    // Contestants still in the tournament of 256 at this round: 256, 128, ... 2 in round 8,
    // 1 in round 9, 0 from round 10 on.
    std::int32_t PlayerRemaining() const;
    bool IsFinalRound() const { return PlayerRemaining() == 2; }

    // "Challenge", "Final", "Semi Final", "Quarter Final" or "Round N". Only for matches with
    // a bot.
    std::string GetRoundText() const;
    bool DoesRoundHaveBonusGameAfter() const;

private:
    std::array<std::int32_t, 2> roundsWithBonusGame = {3, 5};
};

}  // namespace Crashyard
