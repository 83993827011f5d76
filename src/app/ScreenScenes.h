#pragma once

#include "platform/SceneManager.h"

namespace Crashyard {

// Scenes that show one in-match screen each, filled with a made-up match, for screenshots:
// "versus", "hud", "result-win", "result-lose", "bonus-result" and "ladder".
void RegisterScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
