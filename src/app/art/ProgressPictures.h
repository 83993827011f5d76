#pragma once

// The pictures of the progress track, made by code once and shared: the radial shine behind the
// character a step pays, and the rounded bar (white, so the layout tints the track and its fill).

#include "platform/Texture.h"

namespace Crashyard::Art {

Platform::SpritePtr RadialShinePicture();
Platform::SpritePtr ProgressBarPicture();

}  // namespace Crashyard::Art
