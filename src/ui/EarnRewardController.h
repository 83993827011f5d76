#pragma once

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class LobbyController;
class EarnRewardPopupPanel;

// The lobby's earn-coins popup: a rewarded video for coins.
class EarnRewardController final : public IPanelController {
public:
    Platform::Ref<EarnRewardPopupPanel> View;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;

    void Initialize(Crashyard::UI::LobbyController& lobbyController);
    void ShowPanel() override;
    void ClosePanel() override;
};

}  // namespace Crashyard::UI
