/*
 * Keeps the router it is given and shows or hides the title card through its scene object; without
 * a view, both calls do nothing.
 */
#include "ui/BonusGameStartController.h"

#include "platform/SceneObject.h"

namespace Crashyard::UI {

void BonusGameStartController::Initialize(IInGameRouter& inGameController) {
    InGameController = inGameController;
}

void BonusGameStartController::ShowPanel() {
    if (View) {
        View->Object().SetActive(true);
    }
}

void BonusGameStartController::ClosePanel() {
    if (View) {
        View->Object().SetActive(false);
    }
}

}  // namespace Crashyard::UI
