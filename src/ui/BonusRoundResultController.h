#pragma once

#include "platform/Coroutine.h"
#include "platform/Ref.h"
#include "ui/BonusRoundResultPanel.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class BonusRoundResultController : public IPanelController {
public:
    Platform::Ref<BonusRoundResultPanel> View;
    Platform::Ref<IInGameRouter> InGameController;

    void Initialize(IInGameRouter& inGameController);
    void ShowPanel() override;
    void ClosePanel() override;
    void ShowMainMenu();

    // The count-up runs on the controller, so it goes on after the panel is closed.
    void RunSequence(Platform::Task task);
};

}  // namespace Crashyard::UI
