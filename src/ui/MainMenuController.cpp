/*
 * Sits between the main menu's view and the lobby: taps arrive from the panel and are passed to
 * the lobby, and the round count travels from the lobby to the panel's texts. Initialize must come
 * first, since it stores the lobby and hands this controller to the view. A missing view or lobby
 * turns the call into a no-op.
 */
#include "ui/MainMenuController.h"

#include "flow/PlayerData.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiText.h"
#include "services/LeaderboardHelper.h"
#include "ui/LobbyController.h"
#include "ui/MainMenuPanel.h"
#include "ui/MessageBoxButtonData.h"

namespace Crashyard::UI {

void MainMenuController::Initialize(Crashyard::UI::LobbyController& lobbyController) {
    LobbyController = Platform::Ref<Crashyard::UI::LobbyController>(lobbyController);
    if (MainMenuPanel* view = View.Get()) {
        view->Initialize(*this);
    }
}

void MainMenuController::ShowPanel() {
    if (MainMenuPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
}

void MainMenuController::ClosePanel() {
    if (MainMenuPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
}

void MainMenuController::SetRoundCount(int roundCount) {
    MainMenuPanel* view = View.Get();
    if (view == nullptr) {
        return;
    }
    // The two texts are independent: without a round label the start button still gets its
    // caption.
    if (Platform::UiText* roundName = view->RoundNameText.Get()) {
        roundName->SetText(GetRoundText(roundCount));
    }
    view->SetStartButtonText(roundCount);
}

std::string MainMenuController::GetRoundText(int roundCount) {
    // The count is of rounds won, so 4 reads "Round 5", while 5 is already "Quarter Final".
    switch (roundCount) {
        case 5:
            return "Quarter Final";
        case 6:
            return "Semi Final";
        case 7:
            return "Final";
        default:
            // The round about to be played.
            return "Round " + std::to_string(OneMore(roundCount));
    }
}

void MainMenuController::StartGame() {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->StartGame();
    }
}

void MainMenuController::OpenChallengePanel() {
    Crashyard::UI::LobbyController* lobby = LobbyController.Get();
    if (lobby == nullptr) {
        return;
    }
    // The answers may come long after this method has returned, so each one holds a reference and
    // tests it instead of capturing a bare pointer.
    const Platform::Ref<MainMenuController> self(this);
    MessageBoxButtonData yes{AcceptButtonText, [self] {
                                 if (self) {
                                     self->AcceptButtonAction();
                                 }
                             }};
    MessageBoxButtonData no{DeclineButtonText, [self] {
                                if (self) {
                                    self->DeclineButtonAction();
                                }
                            }};
    lobby->ShowMessageBox(ChallengeDescription, std::move(yes), std::move(no));
}

void MainMenuController::AcceptButtonAction() {
    // The balance was checked when the challenge button was pressed, not again here.
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->StartChallengeGame();
    }
}

// Asking changed nothing in this controller, so there is nothing to undo on a refusal.
void MainMenuController::DeclineButtonAction() {}

void MainMenuController::OpenEarnRewardPanel() {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->OpenPopupPanel(Data::PopupPanelType::EarnReward);
    }
}

void MainMenuController::OpenSettingsPanel() {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->OpenPopupPanel(Data::PopupPanelType::Settings);
    }
}

void MainMenuController::OpenShopPanel() {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        // The shop is a panel and takes the menu's place, unlike the settings and reward popups.
        lobby->OpenPanel(Data::PanelType::Shop);
    }
}

void MainMenuController::OpenLeaderboardPanel() {
    // The leaderboard does not go through the lobby, so no screen visit is reported by the router
    // for it.
    if (const Platform::Ref<LeaderboardHelper> leaderboard = LeaderboardHelper::Instance()) {
        leaderboard->ShowLeaderboard();
    }
}

}  // namespace Crashyard::UI
