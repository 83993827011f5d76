#include "app/MainScene.h"

#include "app/CityScenes.h"
#include "app/MatchScene.h"
#include "app/UiTemplate.h"
#include "flow/GameController.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "services/ServiceObjects.h"

namespace Crashyard {

GameController& BuildMainScene(Platform::Engine& engine, Platform::Scene& scene) {
    PlaceServiceObjects(scene);
    Match& match = BuildMatchScene(engine, scene);

    // Filled in while hidden, so its creation step sees its scene data.
    Platform::SceneObject& object = engine.CreateObjectInScene("GameController", scene);
    object.SetActive(false);
    auto& gameController = object.AddBehaviour<GameController>();
    gameController.uiTemplate = MakeUiTemplate();
    gameController.match = Platform::Ref<Match>(match);
    gameController.mainMenuBuilding = match.building;
    gameController.citySceneNames = CitySceneNames();
    object.SetActive(true);
    return gameController;
}

void RegisterGameScenes(Platform::SceneManager& scenes, const char* name) {
    scenes.Register(name,
                    Platform::SceneRecipe{[](Platform::Engine& engine, Platform::Scene& scene) {
                        BuildMainScene(engine, scene);
                    }});
    RegisterCityScenes(scenes);
}

}  // namespace Crashyard
