#pragma once

#include <cstdint>

// How one part of a ladder round shows itself when the ladder opens.
enum class AnimationState : std::int32_t {
    Appear = 0,
    Disappear = 1,
    Active = 2,
    Inactive = 3,
};
