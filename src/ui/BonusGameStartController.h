/*
 * Declares the panel controller for the title card before a bonus game, with the view it switches
 * and the router it is given.
 */
#pragma once

#include "platform/Ref.h"
#include "ui/BonusGameStartPanel.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class BonusGameStartController : public IPanelController {
public:
    Platform::Ref<BonusGameStartPanel> View;
    Platform::Ref<IInGameRouter> InGameController;

    void Initialize(IInGameRouter& inGameController);
    void ShowPanel() override;
    void ClosePanel() override;
};

}  // namespace Crashyard::UI
