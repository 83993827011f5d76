#pragma once

#include "platform/SceneManager.h"

namespace Crashyard {

// Screenshot scenes of the popups: "settings", "earn-reward", "message-box" (the challenge offer)
// over the main menu, "not-enough-coins" (the notice a new player's press on the challenge slides
// in), and "pause" (the pause popup over the first match's HUD).
void RegisterPopupScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
