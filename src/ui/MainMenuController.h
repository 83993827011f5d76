#pragma once

#include <string>

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class LobbyController;
class MainMenuPanel;

// The lobby's home panel: the next round's name, the start of a match, the leaderboard.
class MainMenuController final : public IPanelController {
public:
    Platform::Ref<MainMenuPanel> View;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;

    void Initialize(Crashyard::UI::LobbyController& lobbyController);
    void ShowPanel() override;
    void ClosePanel() override;
    // `roundCount`: the rounds of the current ladder already won.
    void SetRoundCount(int roundCount);
    static std::string GetRoundText(int roundCount);
    void StartGame();
    void OpenLeaderboardPanel();
};

}  // namespace Crashyard::UI
