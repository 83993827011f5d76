/*
 * Wires the pause popup's switches and its two buttons, and refreshes the switches on each
 * opening. The buttons do not touch the match themselves but pass the choice to the controller.
 */
#include "ui/GamePausePopupPanel.h"

#include "ui/GamePauseController.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

void GamePausePopupPanel::Initialize(GamePauseController& controller) {
    Controller = Platform::Ref<GamePauseController>(controller);
    Switches.Wire(*this, ScreenName);
    WireButton(
        ResumeButton, *this, [](GamePausePopupPanel& p) { p.Resume(); }, TapFlow::UntilShownAgain);
    WireButton(
        MainMenuButton, *this, [](GamePausePopupPanel& p) { p.MainMenu(); },
        TapFlow::UntilShownAgain);
}

void GamePausePopupPanel::OnEnable() {
    Switches.Show();
}

void GamePausePopupPanel::Resume() {
    // Reported first, so the tap is recorded even when no controller is set and nothing else
    // happens.
    ReportButtonClicked(ScreenName, "ResumeButton");
    if (GamePauseController* controller = Controller.Get()) {
        controller->ResumeMatch();
    }
}

void GamePausePopupPanel::MainMenu() {
    ReportButtonClicked(ScreenName, "MainMenuButton");
    if (GamePauseController* controller = Controller.Get()) {
        controller->BackToMainMenu();
    }
}

}  // namespace Crashyard::UI
