/*
 * Finds the lobby's screen controllers on its own object, gives each one a way back to this
 * router, and passes their requests on. Initialize has to run first, because it fills the
 * references and the two maps that the other methods look things up in. Panels replace one another
 * through the active panel, while popups are shown over it without changing it. Requests to start
 * a match go up to the UI controller, and the round count goes down to the main menu.
 */
#include "ui/LobbyController.h"

#include <string>

#include "platform/Log.h"
#include "ui/EarnRewardController.h"
#include "ui/MainMenuController.h"
#include "ui/MessageBoxController.h"
#include "ui/PanelRouting.h"
#include "ui/SettingsController.h"
#include "ui/ShopController.h"
#include "ui/UIController.h"

namespace Crashyard::UI {

using Data::PanelType;
using Data::PopupPanelType;

namespace {

// The controller of type T on the lobby container, kept in `slot`; a missing one is logged, and
// the lobby goes on without that screen.
template <class T>
T* FindController(Platform::Behaviour& lobby, Platform::Ref<T>& slot, const char* screenName) {
    T* controller = lobby.GetBehaviour<T>();
    if (controller == nullptr) {
        Platform::Log::Error(std::string("The lobby has no ") + screenName + " controller");
    }
    // The slot is written even when nothing was found, so later calls see an empty reference and
    // skip that screen.
    slot = Platform::Ref<T>(controller);
    return controller;
}

}  // namespace

void LobbyController::Initialize(Crashyard::UI::UIController& uiController_,
                                 const Platform::Ref<::ShopCharacter>& shopCharacter) {
    uiController = Platform::Ref<Crashyard::UI::UIController>(uiController_);
    if (auto* mainMenu = FindController(*this, mainMenuController, "MainMenu")) {
        // The panel is in the map before its Initialize runs, because that call already receives
        // this router.
        panels[PanelType::MainMenu] = Platform::Ref<IPanelController>(mainMenu);
        mainMenu->Initialize(*this);
    }
    if (auto* shop = FindController(*this, shopController, "Shop")) {
        panels[PanelType::Shop] = Platform::Ref<IPanelController>(shop);
        shop->Initialize(*this, shopCharacter);
    }
    if (auto* settings = FindController(*this, settingsController, "Settings")) {
        popups[PopupPanelType::Settings] = Platform::Ref<IPanelController>(settings);
        settings->Initialize(*this);
    }
    if (auto* earnReward = FindController(*this, earnRewardController, "EarnReward")) {
        popups[PopupPanelType::EarnReward] = Platform::Ref<IPanelController>(earnReward);
        earnReward->Initialize(*this);
    }
    if (auto* messageBox = FindController(*this, messageBoxController, "MessageBox")) {
        messageBox->Initialize(*this);
    }
    // The main menu counts as the open panel from the start, though nothing here shows it, so the
    // first switch has a panel to close.
    activePanelController = Platform::Ref<IPanelController>(mainMenuController.Get());
}

void LobbyController::OpenPanel(PanelType panelType) {
    // A panel of the in-game router only closes and re-shows the current one.
    const auto owned = panels.find(panelType);
    // Opening the shop passes its controller; a type that is not in the map passes null instead.
    SwitchActivePanel(activePanelController, owned != panels.end() ? owned->second.Get() : nullptr);
    ReportScreenVisit(Data::ToString(panelType));
}

void LobbyController::OpenPopupPanel(PopupPanelType popupPanelType) {
    // The message box opens only through ShowMessageBox, with its question.
    const auto owned = popups.find(popupPanelType);
    // The active panel is left alone, so the screen beneath stays current.
    if (owned != popups.end() && owned->second) {
        owned->second->ShowPanel();
    }
    // The visit is reported even when no controller was found for the popup.
    ReportScreenVisit(Data::ToString(popupPanelType));
}

void LobbyController::ShowMessageBox(const std::string& descriptionText,
                                     MessageBoxButtonData yesButtonData,
                                     MessageBoxButtonData noButtonData) {
    // Without a message box the question is dropped and neither button's action runs.
    if (Crashyard::UI::MessageBoxController* messageBox = messageBoxController.Get()) {
        messageBox->ShowMessageBox(descriptionText, std::move(yesButtonData),
                                   std::move(noButtonData));
    }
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
