/*
 * Links the pause popup to the in-game controller. The view's buttons call ResumeMatch and
 * BackToMainMenu, which only pass the choice on and do not hide the popup themselves.
 */
#include "ui/GamePauseController.h"

#include "platform/SceneObject.h"
#include "ui/GamePausePopupPanel.h"
#include "ui/InGameController.h"

namespace Crashyard::UI {

void GamePauseController::Initialize(Crashyard::UI::InGameController& inGameController) {
    InGameController = Platform::Ref<Crashyard::UI::InGameController>(inGameController);
    if (GamePausePopupPanel* view = View.Get()) {
        view->Initialize(*this);
    }
}

// Activating the object also brings the view's OnEnable into play, which refreshes the switches
// before the player uses them.
void GamePauseController::ShowPanel() {
    if (GamePausePopupPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
}

void GamePauseController::ClosePanel() {
    if (GamePausePopupPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
}

void GamePauseController::ResumeMatch() {
    if (Crashyard::UI::InGameController* router = InGameController.Get()) {
        router->ResumeMatch();
    }
}

void GamePauseController::BackToMainMenu() {
    if (Crashyard::UI::InGameController* router = InGameController.Get()) {
        router->BackToMainMenu();
    }
}

}  // namespace Crashyard::UI
