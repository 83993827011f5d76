#pragma once

#include <vector>

#include "platform/Math.h"

namespace Crashyard {

// One pitch path, scene data of the match.
struct PathInfo {
    // The bends of the pitch, each an offset from the pitcher's hand, in the order the ball
    // passes them; may be empty.
    std::vector<Platform::Vec3> ExtraPoints;
    // World units per second along the path.
    float Speed = 0.0f;
    // The path may be chosen for a trick ball.
    bool IsTrickBall = false;
    // Marks a path meant for bonus games; bonus games draw from their own list, so nothing
    // reads it.
    bool CanBeUsedInBonusGame = false;
};

}  // namespace Crashyard
