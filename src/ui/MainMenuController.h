#pragma once

#include <string>

#include "platform/Ref.h"
#include "ui/IPanelController.h"

namespace Crashyard::UI {

class LobbyController;
class MainMenuPanel;

// The lobby's home panel: the next match, the challenge, coins for a video, the settings, the
// leaderboard and the shop.
class MainMenuController final : public IPanelController {
public:
    Platform::Ref<MainMenuPanel> View;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;

    static constexpr const char* ChallengeDescription =
        "Win and unlock all \n game characters \n with bats.";
    static constexpr const char* AcceptButtonText = "Accept";
    static constexpr const char* DeclineButtonText = "Decline";

    void Initialize(Crashyard::UI::LobbyController& lobbyController);
    void ShowPanel() override;
    void ClosePanel() override;
    // `roundCount`: the rounds of the current ladder already won.
    void SetRoundCount(int roundCount);
    static std::string GetRoundText(int roundCount);
    void StartGame();
    // Asks whether to spend the challenge's price; the caller has checked the balance.
    void OpenChallengePanel();
    void AcceptButtonAction();
    void DeclineButtonAction();
    void OpenEarnRewardPanel();
    void OpenSettingsPanel();
    void OpenShopPanel();
    void OpenLeaderboardPanel();
};

}  // namespace Crashyard::UI
