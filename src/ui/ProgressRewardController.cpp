/*
 * Opens and closes the reward popup through View, doing nothing when it is unset. Initialize links
 * the popup back to this controller.
 */
#include "ui/ProgressRewardController.h"

#include "platform/SceneObject.h"
#include "ui/InGameController.h"
#include "ui/ProgressRewardPopupPanel.h"

namespace Crashyard::UI {

void ProgressRewardController::Initialize(Crashyard::UI::InGameController& inGameController) {
    InGameController = Platform::Ref<Crashyard::UI::InGameController>(inGameController);
    if (ProgressRewardPopupPanel* view = View.Get()) {
        view->Initialize(*this);
    }
}

// Only makes the popup visible; ProgressBar supplies the reward by calling LoadProgressData on
// View itself.
void ProgressRewardController::ShowPanel() {
    if (ProgressRewardPopupPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
}

void ProgressRewardController::ClosePanel() {
    if (ProgressRewardPopupPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
}

}  // namespace Crashyard::UI
