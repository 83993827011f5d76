#pragma once

// The game's icon for the desktop's menus and launchers, drawn by code like the rest of the art:
// the tall building with a broken window, the ball on its way and the bat that sent it.

#include "platform/Texture.h"

namespace Crashyard::Art {

// A square picture `size` pixels wide (the design is drawn on 256 and scaled).
Platform::TexturePtr AppIconPicture(int size);

}  // namespace Crashyard::Art
