#pragma once

#include "platform/SceneManager.h"

namespace Crashyard {

// Screenshot scenes of the lobby's popups over the main menu: "settings", "earn-reward",
// "message-box" (the challenge offer), and "not-enough-coins" (the notice a new player's press on
// the challenge slides in).
void RegisterPopupScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
