/*
 * Shows and hides the earn-coins popup through its view's scene object. Initialize also hands this
 * controller to the view, which wires its buttons then and later calls ClosePanel from its back
 * button.
 */
#include "ui/EarnRewardController.h"

#include "platform/SceneObject.h"
#include "ui/EarnRewardPopupPanel.h"
#include "ui/LobbyController.h"

namespace Crashyard::UI {

void EarnRewardController::Initialize(Crashyard::UI::LobbyController& lobbyController) {
    LobbyController = Platform::Ref<Crashyard::UI::LobbyController>(lobbyController);
    if (EarnRewardPopupPanel* view = View.Get()) {
        view->Initialize(*this);
    }
}

void EarnRewardController::ShowPanel() {
    if (EarnRewardPopupPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
}

void EarnRewardController::ClosePanel() {
    if (EarnRewardPopupPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
}

}  // namespace Crashyard::UI
