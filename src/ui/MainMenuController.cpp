#include "ui/MainMenuController.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiText.h"
#include "services/LeaderboardHelper.h"
#include "ui/LobbyController.h"
#include "ui/MainMenuPanel.h"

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
    if (Platform::UiText* roundName = view->RoundNameText.Get()) {
        roundName->SetText(GetRoundText(roundCount));
    }
    view->SetStartButtonText(roundCount);
}

std::string MainMenuController::GetRoundText(int roundCount) {
    switch (roundCount) {
        case 5:
            return "Quarter Final";
        case 6:
            return "Semi Final";
        case 7:
            return "Final";
        default:
            // The round about to be played.
            return "Round " + std::to_string(roundCount + 1);
    }
}

void MainMenuController::StartGame() {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->StartGame();
    }
}

void MainMenuController::OpenLeaderboardPanel() {
    if (const Platform::Ref<LeaderboardHelper> leaderboard = LeaderboardHelper::Instance()) {
        leaderboard->ShowLeaderboard();
    }
}

}  // namespace Crashyard::UI
