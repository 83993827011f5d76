#pragma once

#include <map>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "ui/IPanelController.h"
#include "ui/MessageBoxButtonData.h"
#include "ui/PanelType.h"
#include "ui/PopupPanelType.h"

class ShopCharacter;

namespace Crashyard::UI {

class EarnRewardController;
class MainMenuController;
class MessageBoxController;
class SettingsController;
class ShopController;
class UIController;

// The router of the lobby container: one full-screen panel at a time (main menu or shop) and the
// popups over it. The panel and popup controllers sit on the router's own object.
class LobbyController final : public Platform::Behaviour {
public:
    void Initialize(Crashyard::UI::UIController& uiController,
                    const Platform::Ref<::ShopCharacter>& shopCharacter);

    void OpenPanel(Data::PanelType panelType);
    void OpenPopupPanel(Data::PopupPanelType popupPanelType);
    // The challenge offer and any other question with two answers; it is no screen of its own,
    // so no visit is reported.
    void ShowMessageBox(const std::string& descriptionText, MessageBoxButtonData yesButtonData,
                        MessageBoxButtonData noButtonData);
    void StartGame();
    void StartChallengeGame();
    void SetRoundCount(int roundCount);

    Crashyard::UI::UIController* UIController() const { return uiController.Get(); }
    IPanelController* ActivePanelController() const { return activePanelController.Get(); }
    Crashyard::UI::MainMenuController* MainMenuController() const {
        return mainMenuController.Get();
    }
    Crashyard::UI::ShopController* ShopController() const { return shopController.Get(); }
    Crashyard::UI::SettingsController* SettingsController() const {
        return settingsController.Get();
    }
    Crashyard::UI::EarnRewardController* EarnRewardController() const {
        return earnRewardController.Get();
    }
    Crashyard::UI::MessageBoxController* MessageBoxController() const {
        return messageBoxController.Get();
    }

private:
    Platform::Ref<Crashyard::UI::UIController> uiController;
    Platform::Ref<Crashyard::UI::MainMenuController> mainMenuController;
    Platform::Ref<Crashyard::UI::ShopController> shopController;
    Platform::Ref<Crashyard::UI::SettingsController> settingsController;
    Platform::Ref<Crashyard::UI::EarnRewardController> earnRewardController;
    Platform::Ref<Crashyard::UI::MessageBoxController> messageBoxController;
    Platform::Ref<IPanelController> activePanelController;
    // The panels and popups this router owns, once their controllers are on the container.
    std::map<Data::PanelType, Platform::Ref<IPanelController>> panels;
    std::map<Data::PopupPanelType, Platform::Ref<IPanelController>> popups;
};

}  // namespace Crashyard::UI
