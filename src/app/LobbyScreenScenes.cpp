/*
 * Registers scenes that build the whole main scene plus one helper object, whose coroutine waits
 * for the menu and then runs the scene's callback once. The recipe keeps the callback and copies
 * it into the helper on every load, so the same scene can be loaded again.
 */
#include "app/LobbyScreenScenes.h"

#include <utility>

#include "app/MainScene.h"
#include "flow/GameController.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "ui/LoadingUI.h"
#include "ui/LobbyController.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

bool IsMainMenuShown(const GameController& game) {
    const UI::UIController* ui = game.GetUIController();
    // Until the interface and both its references exist the answer is false, so the caller keeps
    // waiting instead of reading a null.
    if (ui == nullptr || !ui->LobbyController || !ui->loadingUi) {
        return false;
    }
    return ui->LobbyController->Object().ActiveInHierarchy() &&
           !ui->loadingUi->Object().ActiveInHierarchy();
}

// Waits for the start-up to reach the main menu, then opens the screen to be looked at.
class LobbyScreenOpener final : public Platform::Behaviour {
public:
    Platform::Ref<GameController> game;
    std::function<void(GameController&)> open;

    void Start() override { StartCoroutine(OpenWhenMenuShown()); }

private:
    Platform::Task OpenWhenMenuShown() {
        // A game that has gone away ends the wait too; the check below then skips the callback.
        co_await Platform::WaitUntil{[this] { return !game || IsMainMenuShown(*game); }};
        if (GameController* present = game.Get(); present != nullptr && open) {
            open(*present);
        }
    }
};

}  // namespace

void RegisterLobbyScreenScene(Platform::SceneManager& scenes, const std::string& name,
                              std::function<void(GameController&)> open) {
    scenes.Register(name, Platform::SceneRecipe{[open = std::move(open)](Platform::Engine& engine,
                                                                         Platform::Scene& scene) {
                        GameController& game = BuildMainScene(engine, scene);
                        Platform::SceneObject& object =
                            engine.CreateObjectInScene("LobbyScreenOpener", scene);
                        auto& opener = object.AddBehaviour<LobbyScreenOpener>();
                        opener.game = Platform::Ref<GameController>(game);
                        opener.open = open;
                    }});
}

void RegisterLobbyScreenScenes(Platform::SceneManager& scenes) {
    // The callback does nothing, so the scene stays on the menu.
    RegisterLobbyScreenScene(scenes, "menu", [](GameController&) {});
}

}  // namespace Crashyard
