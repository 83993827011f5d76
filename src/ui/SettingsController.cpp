/*
 * Opens and closes the settings popup by switching its view's object on and off. Initialize hands
 * the view this controller, which the view's back button needs to close the popup.
 */
#include "ui/SettingsController.h"

#include "platform/SceneObject.h"
#include "ui/LobbyController.h"
#include "ui/SettingsPopupPanel.h"

namespace Crashyard::UI {

void SettingsController::Initialize(Crashyard::UI::LobbyController& lobbyController) {
    LobbyController = Platform::Ref<Crashyard::UI::LobbyController>(lobbyController);
    if (SettingsPopupPanel* view = View.Get()) {
        view->Initialize(*this);
    }
}

void SettingsController::ShowPanel() {
    if (SettingsPopupPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
}

void SettingsController::ClosePanel() {
    if (SettingsPopupPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
}

}  // namespace Crashyard::UI
