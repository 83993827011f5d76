#pragma once

#include <cstdint>

// The shop's three tabs.
enum class TabButtonType : std::int32_t {
    Undefined = 0,
    PlayerSkin = 1,
    BatSkin = 2,
    PlayerSpecialSkin = 3,
};
