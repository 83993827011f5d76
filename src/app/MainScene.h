#pragma once

namespace Platform {
class Engine;
class Scene;
class SceneManager;
}  // namespace Platform

namespace Crashyard {

class GameController;

// The game's main scene: the services, the match with its building, camera and yard, and the
// game controller, which brings up the whole interface and loads a city around the building.
GameController& BuildMainScene(Platform::Engine& engine, Platform::Scene& scene);

// Registers the main scene under `name` and the cities it loads.
void RegisterGameScenes(Platform::SceneManager& scenes, const char* name);

}  // namespace Crashyard
