/*
 * Passes the versus screen's calls on to its view, and skips them when there is none. Initialize
 * links view and controller; showing the panel and loading its data are separate calls.
 */
#include "ui/VersusController.h"

#include "platform/SceneObject.h"

namespace Crashyard::UI {

void VersusController::Initialize(IInGameRouter& inGameController) {
    InGameController = inGameController;
    if (View) {
        View->Initialize(*this);
    }
}

void VersusController::ShowPanel() {
    if (View) {
        View->Object().SetActive(true);
    }
}

void VersusController::ClosePanel() {
    if (View) {
        View->Object().SetActive(false);
    }
}

void VersusController::LoadVersusPanelData(const Crashyard::GameplayData& gameplayData) {
    if (View) {
        View->LoadVersusPanel(gameplayData);
    }
}

}  // namespace Crashyard::UI
