#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "match/CharacterType.h"
#include "platform/Math.h"

namespace Crashyard {

struct PlayerData;

// One contestant of a match: the player from the record, a random bot or the challenge opponent.
class CharacterData {
public:
    std::string Name;
    Platform::ColorRgba PlayerColor{};
    std::int32_t WinCount = 0;
    std::int32_t DrawCount = 0;
    std::int32_t LoseCount = 0;
    Data::CharacterType Type{};

    CharacterData() = default;
    // The player as contestant, from the persisted record.
    explicit CharacterData(const Crashyard::PlayerData& playerData);

    // A bot of any skin but the player's, with a name of its skin and a made-up record.
    static CharacterData GetRandomBotData(Data::CharacterType playerDataType);
    // The fixed opponent of the challenge game.
    static CharacterData GetChallengeBotData();

    // "wins-draws-losses", as the versus screen shows it: 12-3-7.
    std::string GetWinLoseText() const;

    // The colour that stands for a skin. A value outside the skins logs an error and gives the
    // first skin's colour, so a hand-edited record still plays.
    static Platform::ColorRgba GetColorFromCharacterType(Data::CharacterType characterType);

    // The names a bot of that skin may carry; index 0 is the fallback of a skin without a list.
    static const std::vector<std::vector<std::string>>& BotNames() { return BotNamesDictionary(); }

private:
    static std::string GetRandomNameForCharacter(Data::CharacterType type);
    static const std::vector<std::vector<std::string>>& BotNamesDictionary();
};

}  // namespace Crashyard
