#pragma once

#include "platform/SceneManager.h"

namespace Crashyard {

// Scenes of the progress track for screenshots, the whole game started and a won round handed
// to it once the menu shows: "progress-reward", a fresh player's first win with the new
// character's popup over the result; "progress-result", a win half-way through a step.
void RegisterProgressScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
