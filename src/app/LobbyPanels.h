#pragma once

// The lobby container's screens, built by code: the main menu, the shop (ShopLayout.h) and the
// three lobby popups, with their controllers on the container. The paths below the canvas are
// listed in UiTemplate.h.

#include "platform/SceneObject.h"

namespace Crashyard {

void BuildLobbyPanels(Platform::SceneObject& lobbyContainer);

}  // namespace Crashyard
