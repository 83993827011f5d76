#pragma once

#include <string>

#include "platform/Ref.h"
#include "ui/IPanelController.h"
#include "ui/MessageBoxButtonData.h"

namespace Crashyard::UI {

class LobbyController;
class MessageBoxPopupPanel;

// The lobby's message box: a question with two answers over the current panel.
class MessageBoxController final : public IPanelController {
public:
    Platform::Ref<MessageBoxPopupPanel> View;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;

    void Initialize(Crashyard::UI::LobbyController& lobbyController);
    void ShowPanel() override;
    void ClosePanel() override;
    void ShowMessageBox(const std::string& descriptionText, MessageBoxButtonData yesButtonData,
                        MessageBoxButtonData noButtonData);
};

}  // namespace Crashyard::UI
