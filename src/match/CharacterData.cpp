/*
 * Builds the contestants of a match from the player's record, at random or with fixed values, and
 * looks up the colour and the bot names that belong to a skin. Skin ids start at 1: the colour
 * table is therefore read at the id minus one, while the name lists keep a spare entry at 0 and
 * are read at the id itself. Both lookups put a default in place of an id beyond their table and
 * log an error.
 */
#include "match/CharacterData.h"

#include <array>

#include "flow/PlayerData.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Crashyard {

namespace {

using Platform::ColorRgba;

// The rows must follow the order of CharacterType. LastCharacterType sets the size, so a new skin
// without a row would still compile and get a default colour.
constexpr std::array<ColorRgba, Data::LastCharacterType> SkinColors = {{
    {0, 0, 1, 1},                            // Blue
    {0, 1, 0, 1},                            // Green
    {1, 235.0f / 255.0f, 4.0f / 255.0f, 1},  // Yellow
    {1, 0, 1, 1},                            // Purple
    {1, 0, 0, 1},                            // Red
    {0, 0, 0, 1},                            // Black
    {0, 0, 0, 1},                            // Ninja
    {1, 0.8431f, 0, 1},                      // BasketballPlayer
    {0.2235f, 0.3411f, 0.8313f, 1},          // Joker
    {1, 0, 0, 1},                            // RedStripes
    {1, 1, 1, 1},                            // Skeleton
    {0, 0.6705f, 0.9803f, 1},                // Naruto
    {1, 1, 1, 1},                            // Astronaut
    {0.996f, 0.8549f, 0.9529f, 1},           // Bunny
    {0.1372f, 0.145f, 0.1372f, 1},           // Matrix
    {0.6352f, 1, 1, 1},                      // Rick
    {0.4705f, 0.1058f, 0.5921f, 1},          // AfroGirl
    {0.9882f, 0.2666f, 0.7686f, 1},          // Mathilda
}};

// Range leaves out its upper end, so a bot shows at most 99 wins, 49 draws and 49 losses.
constexpr int BotWinCountLimit = 100;
constexpr int BotDrawCountLimit = 50;
constexpr int BotLoseCountLimit = 50;

}  // namespace

// The skin id is cast without a check: for an unknown one PlayerColor falls back to the first
// skin's colour, while Type keeps the cast value.
CharacterData::CharacterData(const Crashyard::PlayerData& playerData)
    : Name(playerData.Name),
      PlayerColor(
          GetColorFromCharacterType(static_cast<Data::CharacterType>(playerData.SelectedSkin))),
      WinCount(playerData.TotalWins),
      DrawCount(playerData.TotalDraws),
      LoseCount(playerData.TotalLosses),
      Type(static_cast<Data::CharacterType>(playerData.SelectedSkin)) {}

ColorRgba CharacterData::GetColorFromCharacterType(Data::CharacterType characterType) {
    const int value = static_cast<int>(characterType);
    // A default CharacterData has type 0, which would read before the start of the table.
    if (!Data::IsKnownCharacterType(value)) {
        Platform::Log::Error("characterType " + std::to_string(value) +
                             " is no character skin; using the colour of the first skin");
        return SkinColors.front();
    }
    // Joker, for example, has id 9 and reads index 8.
    return SkinColors[static_cast<std::size_t>(value - 1)];
}

CharacterData CharacterData::GetRandomBotData(Data::CharacterType playerDataType) {
    Platform::Random& random = Platform::Random::Global();
    CharacterData bot;
    bot.WinCount = random.Range(0, BotWinCountLimit);
    bot.DrawCount = random.Range(0, BotDrawCountLimit);
    bot.LoseCount = random.Range(0, BotLoseCountLimit);

    // Drawing from a list without the player's skin gives the remaining skins equal chances and
    // needs no second draw. The list cannot be empty: a known skin leaves 17 others, an unknown
    // one leaves 18.
    std::vector<Data::CharacterType> otherSkins;
    for (int value = Data::FirstCharacterType; value <= Data::LastCharacterType; ++value) {
        if (value != static_cast<int>(playerDataType)) {
            otherSkins.push_back(static_cast<Data::CharacterType>(value));
        }
    }
    bot.Type =
        otherSkins[static_cast<std::size_t>(random.Range(0, static_cast<int>(otherSkins.size())))];
    // Colour and name follow from the skin, so they are set after Type.
    bot.PlayerColor = GetColorFromCharacterType(bot.Type);
    bot.Name = GetRandomNameForCharacter(bot.Type);
    return bot;
}

// The three counts keep their defaults, so this opponent's record reads 0-0-0.
CharacterData CharacterData::GetChallengeBotData() {
    CharacterData goat;
    goat.Name = "GOAT";
    goat.Type = Data::CharacterType::Black;
    goat.PlayerColor = {0, 0, 0, 1};
    return goat;
}

std::string CharacterData::GetWinLoseText() const {
    return std::to_string(WinCount) + "-" + std::to_string(DrawCount) + "-" +
           std::to_string(LoseCount);
}

std::string CharacterData::GetRandomNameForCharacter(Data::CharacterType type) {
    const auto& lists = BotNamesDictionary();
    std::size_t index = static_cast<std::size_t>(type);
    // An id past the lists takes entry 0 and the bot is called "Bot". Id 0 gets the same name
    // without an error.
    if (index >= lists.size()) {
        Platform::Log::Error("Can't find names for character type " + std::to_string(index));
        index = 0;
    }
    const std::vector<std::string>& names = lists[index];
    // Each list needs at least one name, as an empty one would leave nothing to index.
    return names[static_cast<std::size_t>(
        Platform::Random::Global().Range(0, static_cast<int>(names.size())))];
}

// The lists are built on the first call and handed out by reference from then on. A new skin's row
// has to stand at the position of its id.
const std::vector<std::vector<std::string>>& CharacterData::BotNamesDictionary() {
    // Indexed by skin; each bot gets a name that suits its look. "Roxy" plays in stripes and
    // with an afro alike.
    static const std::vector<std::vector<std::string>> names = {
        {"Bot"},
        {"Skye", "Marin", "Indigo"},    // Blue
        {"Ivy", "Basil", "Fern"},       // Green
        {"Sunny", "Goldie", "Lemon"},   // Yellow
        {"Violet", "Plum", "Lilac"},    // Purple
        {"Ruby", "Blaze", "Scarlet"},   // Red
        {"Shadow", "Onyx", "Raven"},    // Black
        {"Kage", "Ren", "Kumo"},        // Ninja
        {"Hoops", "Dunk", "Slam"},      // BasketballPlayer
        {"Jester", "Grin", "Cackle"},   // Joker
        {"Stripes", "Candy", "Roxy"},   // RedStripes
        {"Bones", "Rattle", "Skully"},  // Skeleton
        {"Kit", "Swirl", "Foxy"},       // Naruto
        {"Orbit", "Comet", "Nova"},     // Astronaut
        {"Hop", "Clover", "Bun"},       // Bunny
        {"Glitch", "Cipher", "Byte"},   // Matrix
        {"Doc", "Fizz", "Quark"},       // Rick
        {"Roxy", "Nia", "Zuri"},        // AfroGirl
        {"Tilly", "Daisy", "Maud"},     // Mathilda
    };
    return names;
}

}  // namespace Crashyard
