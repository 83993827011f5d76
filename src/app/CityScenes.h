#pragma once

#include <string>
#include <vector>

namespace Platform {
class SceneManager;
}

namespace Crashyard {

// The cities that stand around the match's building, each a scene loaded beside the main one:
// blocks of buildings along streets, with trees, kept clear of the yard where the match is
// played. Registered by name; the game controller loads one in the background.
void RegisterCityScenes(Platform::SceneManager& scenes);

// The names of the registered cities, the first being the one a launch shows when the remote
// settings ask for no random city.
const std::vector<std::string>& CitySceneNames();

}  // namespace Crashyard
