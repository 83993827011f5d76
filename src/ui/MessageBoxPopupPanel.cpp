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
    WireButton(YesButton.Get(), std::move(yesButtonData));
    WireButton(NoButton.Get(), std::move(noButtonData));
    Object().SetActive(true);
}

void MessageBoxPopupPanel::CloseMessageBox() {
    if (MessageBoxController* controller = Controller.Get()) {
        controller->ClosePanel();
    }
}

void MessageBoxPopupPanel::WireButton(Platform::UiButton* button, MessageBoxButtonData buttonData) {
    if (button == nullptr) {
        return;
    }
    button->OnClick.UnsubscribeOwner(this);
    // The answer acts before the box closes, and the press is reported last, under its caption.
    button->OnClick.Subscribe(*this, [action = buttonData.Action] {
        if (action) {
            action();
        }
    });
    button->OnClick.Subscribe(*this, [this] { CloseMessageBox(); });
    button->OnClick.Subscribe(*this,
                              [text = buttonData.Text] { ReportButtonClicked(ScreenName, text); });
    if (auto* caption = button->Object().GetBehaviourInChildren<Platform::UiText>(true)) {
        caption->SetText(std::move(buttonData.Text));
    }
}

}  // namespace Crashyard::UI
