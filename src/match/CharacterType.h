#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Crashyard::Data {

// The character skins. The values are the skin ids kept in the player's record.
enum class CharacterType : std::uint8_t {
    Blue = 1,
    Green = 2,
    Yellow = 3,
    Purple = 4,
    Red = 5,
    Black = 6,
    Ninja = 7,
    BasketballPlayer = 8,
    Joker = 9,
    RedStripes = 10,
    Skeleton = 11,
    Naruto = 12,
    Astronaut = 13,
    Bunny = 14,
    Matrix = 15,
    Rick = 16,
    AfroGirl = 17,
    Mathilda = 18,
};

inline constexpr int FirstCharacterType = 1;
inline constexpr int LastCharacterType = 18;

constexpr bool IsKnownCharacterType(int value) {
    return value >= FirstCharacterType && value <= LastCharacterType;
}

// The skin's name as the assets know it ("Blue", "BasketballPlayer"); a value without a name
// gives its decimal digits.
inline std::string ToString(CharacterType type) {
    static constexpr std::array<const char*, 18> names = {
        "Blue",     "Green",    "Yellow",           "Purple", "Red",
        "Black",    "Ninja",    "BasketballPlayer", "Joker",  "RedStripes",
        "Skeleton", "Naruto",   "Astronaut",        "Bunny",  "Matrix",
        "Rick",     "AfroGirl", "Mathilda",
    };
    const int value = static_cast<int>(type);
    return IsKnownCharacterType(value) ? names[static_cast<std::size_t>(value - 1)]
                                       : std::to_string(value);
}

}  // namespace Crashyard::Data
