/*
 * Joins a versus panel and the in-game router behind the common panel interface, with an entry of
 * its own for the gameplay data of the coming match.
 */
#pragma once

#include "match/GameplayData.h"
#include "platform/Ref.h"
#include "ui/IInGameRouter.h"
#include "ui/IPanelController.h"
#include "ui/VersusPanel.h"

namespace Crashyard::UI {

class VersusController : public IPanelController {
public:
    Platform::Ref<VersusPanel> View;
    Platform::Ref<IInGameRouter> InGameController;

    void Initialize(IInGameRouter& inGameController);
    void ShowPanel() override;
    void ClosePanel() override;
    void LoadVersusPanelData(const Crashyard::GameplayData& gameplayData);
};

}  // namespace Crashyard::UI
