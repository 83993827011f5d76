/*
 * Links the match result panel with the in-game router: showing and closing go to the view, and
 * the player's decisions go to the router. Initialize must run before those decisions can arrive,
 * and until then they are dropped.
 */
#include "ui/MatchResultController.h"

#include "platform/SceneObject.h"

#include <utility>

namespace Crashyard::UI {

void MatchResultController::Initialize(
    IInGameRouter& inGameController,
    Platform::Ref<ProgressRewardController> progressRewardController) {
    // The router is stored first, since the view receives this controller in the next step and may
    // call back through it.
    InGameController = inGameController;
    if (View) {
        View->Initialize(*this, std::move(progressRewardController));
    }
}

void MatchResultController::ShowPanel() {
    if (View) {
        View->Object().SetActive(true);
    }
}

void MatchResultController::ClosePanel() {
    if (View) {
        View->Object().SetActive(false);
    }
}

void MatchResultController::OfferDeclined() {
    if (InGameController) {
        InGameController->OfferDeclined();
    }
}

void MatchResultController::ClaimExtraCoin() {
    if (InGameController) {
        InGameController->ClaimExtraCoin();
    }
}

void MatchResultController::Rematch() {
    if (InGameController) {
        InGameController->Rematch();
    }
}

void MatchResultController::RunSequence(Platform::Task task) {
    StartCoroutine(std::move(task));
}

}  // namespace Crashyard::UI
