#include "app/PopupScreenScenes.h"

#include "app/LobbyScreenScenes.h"
#include "flow/GameController.h"
#include "platform/ui/UiEventSystem.h"
#include "ui/LobbyController.h"
#include "ui/MainMenuController.h"
#include "ui/PopupPanelType.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

UI::LobbyController* LobbyOf(GameController& game) {
    UI::UIController* ui = game.GetUIController();
    return ui != nullptr ? ui->LobbyController.Get() : nullptr;
}

void OpenPopup(GameController& game, Data::PopupPanelType popup) {
    if (UI::LobbyController* lobby = LobbyOf(game)) {
        lobby->OpenPopupPanel(popup);
    }
}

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
                events->TapWidget("Lobby/MainMenu/ChallengeButton");
            }
        }
    });
    RegisterLobbyScreenScene(scenes, "message-box", [](GameController& game) {
        UI::LobbyController* lobby = LobbyOf(game);
        if (UI::MainMenuController* mainMenu = lobby ? lobby->MainMenuController() : nullptr) {
            mainMenu->OpenChallengePanel();
        }
    });
}

}  // namespace Crashyard
