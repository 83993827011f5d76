/*
 * Wires the switches and the back button when given its controller, and refreshes the switches
 * whenever it is enabled. The back button reports the press, then leaves the closing to the
 * controller.
 */
#include "ui/SettingsPopupPanel.h"

#include "ui/PanelButtons.h"
#include "ui/SettingsController.h"

namespace Crashyard::UI {

void SettingsPopupPanel::Initialize(SettingsController& controller) {
    Controller = Platform::Ref<SettingsController>(controller);
    Switches.Wire(*this, ScreenName);
    WireButton(
        BackButton, *this, [](SettingsPopupPanel& p) { p.Back(); }, TapFlow::UntilShownAgain);
}

void SettingsPopupPanel::OnEnable() {
    Switches.Show();
}

void SettingsPopupPanel::Back() {
    ReportButtonClicked(ScreenName, "BackButton");
    if (SettingsController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

}  // namespace Crashyard::UI
