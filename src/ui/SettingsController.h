#pragma once

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class LobbyController;
class SettingsPopupPanel;

// The lobby's settings popup: the sound and vibration switches.
class SettingsController final : public IPanelController {
public:
    Platform::Ref<SettingsPopupPanel> View;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;

    void Initialize(Crashyard::UI::LobbyController& lobbyController);
    void ShowPanel() override;
    void ClosePanel() override;
};

}  // namespace Crashyard::UI
