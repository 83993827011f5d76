#pragma once

#include "platform/Math.h"
#include "platform/SceneObject.h"
#include "ui/ProgressBar.h"

namespace Crashyard {

// The progress track's bar, laid out like the other widget builders (centred on `position` from
// `anchor` of `parent`): the fill, and the next character's picture on a turning shine at its
// right end. The bar is 640 x 150 on the reference canvas, the picture reaching 40 beyond its
// right end.
UI::ProgressBar& BuildProgressBar(Platform::SceneObject& parent, Platform::Vec2 anchor,
                                  Platform::Vec2 position);

}  // namespace Crashyard
