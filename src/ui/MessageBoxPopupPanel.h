#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/MessageBoxButtonData.h"

namespace Crashyard::UI {

class MessageBoxController;

// The message box's view: a description and two buttons whose captions and actions come with
// each showing.
class MessageBoxPopupPanel final : public Platform::Behaviour {
public:
    // Scene data. Each button's caption is its text child.
    Platform::Ref<Platform::UiText> DescriptionText;
    Platform::Ref<Platform::UiButton> YesButton;
    Platform::Ref<Platform::UiButton> NoButton;
    Platform::Ref<MessageBoxController> Controller;

    static constexpr const char* ScreenName = "MessageBox";

    void Initialize(MessageBoxController& controller);
    // Rewires both buttons, so a box shown over an earlier one answers only the new question.
    void ShowMessageBox(const std::string& descriptionText, MessageBoxButtonData yesButtonData,
                        MessageBoxButtonData noButtonData);
    void CloseMessageBox();

private:
    void WireAnswer(const Platform::Ref<Platform::UiButton>& button,
                    MessageBoxButtonData buttonData);
};

}  // namespace Crashyard::UI
