#pragma once

#include "platform/SceneManager.h"

namespace Crashyard {

// "shop-skins", "shop-bats", "shop-special": the shop opened from the main menu on each tab.
void RegisterShopScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
