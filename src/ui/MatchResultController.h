#pragma once

#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"
#include "ui/MatchResultPanel.h"

namespace Crashyard::UI {

class ProgressRewardController;

class MatchResultController : public IPanelController {
public:
    Platform::Ref<MatchResultPanel> View;
    Platform::Ref<IInGameRouter> InGameController;

    // The result panel's progress track opens the reward popup of this controller.
    void Initialize(IInGameRouter& inGameController,
                    Platform::Ref<ProgressRewardController> progressRewardController = {});
    void ShowPanel() override;
    void ClosePanel() override;

    void OfferDeclined();
    void ClaimExtraCoin();
    void Rematch();

    // The panel's count-up and decline delay run here, on the in-game container, so that they
    // go on after the panel is closed.
    void RunSequence(Platform::Task task);
};

}  // namespace Crashyard::UI
