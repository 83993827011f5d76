/*
 * Stands between the bonus result panel and the in-game router. The panel's continue button comes
 * back through ShowMainMenu, and its count-up task is started here as a coroutine. A missing view
 * or router turns the matching calls into no-ops.
 */
#include "ui/BonusRoundResultController.h"

#include "platform/SceneObject.h"

#include <utility>

namespace Crashyard::UI {

void BonusRoundResultController::Initialize(IInGameRouter& inGameController) {
    InGameController = inGameController;
    if (View) {
        View->Initialize(*this);
    }
}

void BonusRoundResultController::ShowPanel() {
    if (View) {
        View->Object().SetActive(true);
    }
}

void BonusRoundResultController::ClosePanel() {
    if (View) {
        View->Object().SetActive(false);
    }
}

void BonusRoundResultController::ShowMainMenu() {
    if (InGameController) {
        InGameController->BonusGameContinueShowMainMenu();
    }
}

void BonusRoundResultController::RunSequence(Platform::Task task) {
    StartCoroutine(std::move(task));
}

}  // namespace Crashyard::UI
