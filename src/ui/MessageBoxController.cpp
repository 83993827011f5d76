/*
 * Stands between the lobby and the message box view, passing each request on to View and skipping
 * it when View is unset. Initialize comes first, because the view closes itself by calling back
 * into ClosePanel.
 */
#include "ui/MessageBoxController.h"

#include "platform/SceneObject.h"
#include "ui/LobbyController.h"
#include "ui/MessageBoxPopupPanel.h"

namespace Crashyard::UI {

void MessageBoxController::Initialize(Crashyard::UI::LobbyController& lobbyController) {
    LobbyController = Platform::Ref<Crashyard::UI::LobbyController>(lobbyController);
    if (MessageBoxPopupPanel* view = View.Get()) {
        view->Initialize(*this);
    }
}

// Shows the box with whatever question was wired last; a new question goes through ShowMessageBox,
// where the view activates itself.
void MessageBoxController::ShowPanel() {
    if (MessageBoxPopupPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
}

void MessageBoxController::ClosePanel() {
    if (MessageBoxPopupPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
}

void MessageBoxController::ShowMessageBox(const std::string& descriptionText,
                                          MessageBoxButtonData yesButtonData,
                                          MessageBoxButtonData noButtonData) {
    if (MessageBoxPopupPanel* view = View.Get()) {
        view->ShowMessageBox(descriptionText, std::move(yesButtonData), std::move(noButtonData));
    }
}

}  // namespace Crashyard::UI
