#pragma once

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class GamePausePopupPanel;
class InGameController;

// The pause popup over the HUD: resume, or leave the match for the main menu.
class GamePauseController final : public IPanelController {
public:
    Platform::Ref<GamePausePopupPanel> View;
    Platform::Ref<Crashyard::UI::InGameController> InGameController;

    void Initialize(Crashyard::UI::InGameController& inGameController);
    void ShowPanel() override;
    void ClosePanel() override;
    void ResumeMatch();
    void BackToMainMenu();
};

}  // namespace Crashyard::UI
