#include "ui/LobbyController.h"

#include <string>

#include "platform/Log.h"
#include "services/SDKManager.h"
#include "ui/MainMenuController.h"
#include "ui/UIController.h"

namespace Crashyard::UI {

using Data::PanelType;
using Data::PopupPanelType;

namespace {

void ReportScreenVisit(std::string_view screenName) {
    if (const Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendScreenVisited(std::string(screenName));
    }
}

}  // namespace

void LobbyController::Initialize(Crashyard::UI::UIController& uiController_,
                                 const Platform::Ref<::ShopCharacter>& /*shopCharacter*/) {
    uiController = Platform::Ref<Crashyard::UI::UIController>(uiController_);
    if (auto* mainMenu = GetBehaviour<Crashyard::UI::MainMenuController>()) {
        mainMenuController = Platform::Ref<Crashyard::UI::MainMenuController>(mainMenu);
        panels[PanelType::MainMenu] = Platform::Ref<IPanelController>(mainMenu);
        mainMenu->Initialize(*this);
    } else {
        Platform::Log::Error("The lobby has no main menu");
    }
    activePanelController = Platform::Ref<IPanelController>(mainMenuController.Get());
}

void LobbyController::OpenPanel(PanelType panelType) {
    if (IPanelController* active = activePanelController.Get()) {
        active->ClosePanel();
    }
    const auto owned = panels.find(panelType);
    if (owned != panels.end() && owned->second) {
        activePanelController = owned->second;
    } else if (panelType == PanelType::Shop) {
        Platform::Log::Error("The lobby has no shop yet; the current panel stays");
    }
    if (IPanelController* active = activePanelController.Get()) {
        active->ShowPanel();
    }
    ReportScreenVisit(Data::ToString(panelType));
}

void LobbyController::OpenPopupPanel(PopupPanelType popupPanelType) {
    const auto owned = popups.find(popupPanelType);
    if (owned != popups.end() && owned->second) {
        owned->second->ShowPanel();
    } else if (popupPanelType == PopupPanelType::Settings ||
               popupPanelType == PopupPanelType::EarnReward) {
        Platform::Log::Error("The lobby has no " + std::string(Data::ToString(popupPanelType)) +
                             " popup yet");
    }
    ReportScreenVisit(Data::ToString(popupPanelType));
}

void LobbyController::StartGame() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->StartGame();
    }
}

void LobbyController::StartChallengeGame() {
    if (Crashyard::UI::UIController* ui = uiController.Get()) {
        ui->StartChallengeGame();
    }
}

void LobbyController::SetRoundCount(int roundCount) {
    if (Crashyard::UI::MainMenuController* mainMenu = mainMenuController.Get()) {
        mainMenu->SetRoundCount(roundCount);
    }
}

}  // namespace Crashyard::UI
