#pragma once

#include <vector>

#include "app/art/ArtKit.h"

namespace Crashyard::Art {

// Knob, grip, taper and barrel of every bat, from the handle's end at the origin up to the tip
// at 1.2 units.
std::vector<Ring> BatOutline();
inline constexpr float GripTop = 0.44f;

// The bats are drawn thicker than their outline, so they read from the far end of the yard.
inline constexpr float BatThicknessScale = 1.35f;

// How a bat's surface is coloured: where on the outline (height) and where round it (0..1).
TurnedPaint BatPaint(int batId);

}  // namespace Crashyard::Art
