#pragma once

#include "platform/SceneManager.h"

namespace Crashyard {

// Screenshot scenes of the lobby's popups over the main menu: "settings", "earn-reward", and
// "message-box" (the challenge offer).
void RegisterPopupScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
