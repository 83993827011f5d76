#pragma once

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class InGameController;
class ProgressRewardPopupPanel;

// The popup that presents the character a full step of the progress track has just paid.
class ProgressRewardController final : public IPanelController {
public:
    Platform::Ref<ProgressRewardPopupPanel> View;
    Platform::Ref<Crashyard::UI::InGameController> InGameController;

    void Initialize(Crashyard::UI::InGameController& inGameController);
    void ShowPanel() override;
    void ClosePanel() override;
};

}  // namespace Crashyard::UI
