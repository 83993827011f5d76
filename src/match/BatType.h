#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Crashyard::Data {

// The bats. The values are the bat ids kept in the player's record.
enum class BatType : std::int32_t {
    Brown = 1,
    Purple = 2,
    Blue = 3,
    Red = 4,
    White = 5,
    Flaming = 6,
    Golden = 7,
    Fire = 8,
    Rick = 9,
    Rainbow = 10,
    Usa = 11,
    Sweet = 12,
};

inline constexpr int FirstBatType = 1;
inline constexpr int LastBatType = 12;

constexpr bool IsKnownBatType(int value) {
    return value >= FirstBatType && value <= LastBatType;
}

// The bat's name as the assets know it ("Brown", "Usa"); a value without a name gives its
// decimal digits.
inline std::string ToString(BatType type) {
    static constexpr std::array<const char*, 12> names = {
        "Brown",  "Purple", "Blue", "Red",     "White", "Flaming",
        "Golden", "Fire",   "Rick", "Rainbow", "Usa",   "Sweet",
    };
    const int value = static_cast<int>(type);
    return IsKnownBatType(value) ? names[static_cast<std::size_t>(value - 1)]
                                 : std::to_string(value);
}

}  // namespace Crashyard::Data
