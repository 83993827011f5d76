#pragma once

#include <cstdint>

namespace Crashyard::Data {

// The two shapes of a hit ball's flight to its window; the remote setting "ball_fly_type"
// carries one of these values as a plain number.
enum class BallFlyTpe : std::int32_t {
    Linear = 0,
    Quadratic = 1,
};

}  // namespace Crashyard::Data
