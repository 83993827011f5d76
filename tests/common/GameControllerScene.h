#pragma once

#include <string>

#include "app/UiTemplate.h"
#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "services/ServiceObjects.h"

namespace Crashyard::Testing {

// Loads, as the main scene, the game controller with the game's own UI and an empty city of its
// own — the game's flow without the match's look — and hands the controller back through `game`.
inline void LoadGameControllerScene(Platform::Engine& engine, const std::string& cityName,
                                    Platform::Ref<GameController>& game) {
    engine.Scenes().Register(cityName, Platform::SceneRecipe{[](auto&, auto&) {}, 3});
    engine.Scenes().Register(
        "Main",
        Platform::SceneRecipe{[&game, cityName](Platform::Engine& e, Platform::Scene& scene) {
            PlaceServiceObjects(scene);
            Platform::SceneObject& object = e.CreateObjectInScene("GameController", scene);
            object.SetActive(false);
            auto& controller = object.AddBehaviour<GameController>();
            controller.uiTemplate = MakeUiTemplate();
            controller.citySceneNames = {cityName};
            object.SetActive(true);
            game = Platform::Ref<GameController>(controller);
        }});
    engine.Scenes().LoadMainScene("Main");
}

}  // namespace Crashyard::Testing
