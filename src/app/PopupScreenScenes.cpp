/*
 * Registers scenes that bring up one popup or notice each, by handing RegisterLobbyScreenScene a
 * name and a function that acts on the running GameController. Some open a panel through its
 * controller, one taps a button by its path, and the pause scene starts a match and leaves a
 * helper behaviour to pause it later.
 */
#include "app/PopupScreenScenes.h"

#include "app/LobbyScreenScenes.h"
#include "flow/GameController.h"
#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/LobbyController.h"
#include "ui/MainMenuController.h"
#include "ui/PopupPanelType.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

// Null when there is no UI controller or it has no lobby, so callers must check.
UI::LobbyController* LobbyOf(GameController& game) {
    UI::UIController* ui = game.GetUIController();
    return ui != nullptr ? ui->LobbyController.Get() : nullptr;
}

void OpenPopup(GameController& game, Data::PopupPanelType popup) {
    if (UI::LobbyController* lobby = LobbyOf(game)) {
        lobby->OpenPopupPanel(popup);
    }
}

// Starts a match from the menu and pauses it once the HUD is up, as the pause button would.
class PauseWhenHudShown final : public Platform::Behaviour {
public:
    // Set by the creator right after the behaviour is added; the wait ends at once if it is empty.
    Platform::Ref<UI::UIController> ui;

    void Start() override { StartCoroutine(PauseOnceTheMatchRuns()); }

private:
    Platform::Task PauseOnceTheMatchRuns() {
        co_await Platform::WaitUntil{[this] {
            // Finding the HUD is not enough, since it may exist while it or a parent is inactive.
            // A missing controller also ends the wait, so the coroutine cannot hang.
            const Platform::SceneObject* hud = ui ? ui->Object().Find("InGame/HUD") : nullptr;
            return !ui || (hud != nullptr && hud->ActiveInHierarchy());
        }};
        // Checked again because the wait ends both when the HUD shows and when the controller is
        // gone.
        if (UI::UIController* present = ui.Get()) {
            present->PauseFromOutside();
        }
    }
};

}  // namespace

void RegisterPopupScreenScenes(Platform::SceneManager& scenes) {
    RegisterLobbyScreenScene(scenes, "settings", [](GameController& game) {
        OpenPopup(game, Data::PopupPanelType::Settings);
    });
    RegisterLobbyScreenScene(scenes, "earn-reward", [](GameController& game) {
        OpenPopup(game, Data::PopupPanelType::EarnReward);
    });
    // A new player has too few coins: the notice slides out from under the top bar.
    RegisterLobbyScreenScene(scenes, "not-enough-coins", [](GameController& game) {
        if (UI::UIController* ui = game.GetUIController()) {
            if (auto* events = ui->Object().GetBehaviour<Platform::UiEventSystem>()) {
                // Goes through the button itself, so the press runs the same check of the coins as
                // a player's tap.
                events->TapWidget("Lobby/MainMenu/ChallengeButton");
            }
        }
    });
    RegisterLobbyScreenScene(scenes, "pause", [](GameController& game) {
        UI::UIController* ui = game.GetUIController();
        if (ui == nullptr) {
            return;
        }
        // The helper gets an object of its own and is in place before the match is started.
        Platform::SceneObject& pauser = ui->GetEngine().CreateObject("PauseWhenHudShown");
        pauser.AddBehaviour<PauseWhenHudShown>().ui = Platform::Ref<UI::UIController>(ui);
        ui->StartGame();
    });
    RegisterLobbyScreenScene(scenes, "message-box", [](GameController& game) {
        UI::LobbyController* lobby = LobbyOf(game);
        if (UI::MainMenuController* mainMenu = lobby ? lobby->MainMenuController() : nullptr) {
            // Opens the offer directly rather than by the button, where a new player's tap would
            // bring the notice instead.
            mainMenu->OpenChallengePanel();
        }
    });
}

}  // namespace Crashyard
