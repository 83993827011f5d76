#pragma once

#include "platform/SceneObject.h"

namespace Crashyard {

// Lays out every in-game screen of the portrait phone (versus, HUD, bonus game start, match
// result, bonus round result, tournament ladder) as children of the in-game container, and puts
// each screen's controller on the container itself, where the in-game router looks for them.
// The container is expected to carry a stretched UiRect under the game's canvas.
void BuildInGamePanels(Platform::SceneObject& inGameContainer);

}  // namespace Crashyard
