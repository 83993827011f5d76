#pragma once

#include <functional>
#include <string>

#include "platform/SceneManager.h"

namespace Crashyard {

class GameController;

// Scenes for screenshots of the lobby: the whole game as it starts, and once the main menu is
// shown after the loading screen, `open` brings up the screen to look at (a panel, a tab, a
// popup). A screenshot at 3 s of game time shows it settled.
void RegisterLobbyScreenScene(Platform::SceneManager& scenes, const std::string& name,
                              std::function<void(GameController&)> open);

// "menu": the main menu as a player sees it.
void RegisterLobbyScreenScenes(Platform::SceneManager& scenes);

}  // namespace Crashyard
