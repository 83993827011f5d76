/*
 * Puts a question on screen and runs the action of the button that is pressed. Each showing
 * replaces the handlers and captions of both buttons, and a press runs its action, closes the box
 * through the controller and reports the caption.
 */
#include "ui/MessageBoxPopupPanel.h"

#include "platform/SceneObject.h"
#include "ui/MessageBoxController.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

void MessageBoxPopupPanel::Initialize(MessageBoxController& controller) {
    Controller = Platform::Ref<MessageBoxController>(controller);
}

void MessageBoxPopupPanel::ShowMessageBox(const std::string& descriptionText,
                                          MessageBoxButtonData yesButtonData,
                                          MessageBoxButtonData noButtonData) {
    if (Platform::UiText* description = DescriptionText.Get()) {
        description->SetText(descriptionText);
    }
    WireAnswer(YesButton, std::move(yesButtonData));
    WireAnswer(NoButton, std::move(noButtonData));
    // Activated last, so the box appears with its new text and answers already in place.
    Object().SetActive(true);
}

// Closing goes through the controller, so Initialize must have run before a box is shown.
void MessageBoxPopupPanel::CloseMessageBox() {
    if (MessageBoxController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

void MessageBoxPopupPanel::WireAnswer(const Platform::Ref<Platform::UiButton>& button,
                                      MessageBoxButtonData buttonData) {
    Platform::UiButton* present = button.Get();
    if (present == nullptr) {
        return;
    }
    // WireButton only adds a handler; without this the previous question's action would run as
    // well.
    present->OnClick.UnsubscribeOwner(this);
    // The answer acts before the box closes, and the press is reported last, under its caption.
    WireButton(
        button, *this,
        [action = buttonData.Action, text = buttonData.Text](MessageBoxPopupPanel& box) {
            if (action) {
                action();
            }
            box.CloseMessageBox();
            ReportButtonClicked(ScreenName, text);
        },
        TapFlow::UntilShownAgain);
    if (auto* caption = present->Object().GetBehaviourInChildren<Platform::UiText>(true)) {
        caption->SetText(std::move(buttonData.Text));
    }
}

}  // namespace Crashyard::UI
