#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "ui/IPanelController.h"
#include "ui/PanelType.h"
#include "ui/PopupPanelType.h"

class ShopCharacter;

namespace Crashyard::UI {

class MainMenuController;
class UIController;

// The router of the lobby container: one full-screen panel at a time (main menu or shop) and the
// popups over it. The panel controllers sit on the router's own object.
class LobbyController final : public Platform::Behaviour {
public:
    void Initialize(Crashyard::UI::UIController& uiController,
                    const Platform::Ref<::ShopCharacter>& shopCharacter);

    void OpenPanel(Data::PanelType panelType);
    void OpenPopupPanel(Data::PopupPanelType popupPanelType);
    void StartGame();
    void StartChallengeGame();
    void SetRoundCount(int roundCount);

    Crashyard::UI::UIController* UIController() const { return uiController.Get(); }
    IPanelController* ActivePanelController() const { return activePanelController.Get(); }
    Crashyard::UI::MainMenuController* MainMenuController() const {
        return mainMenuController.Get();
    }

private:
    Platform::Ref<Crashyard::UI::UIController> uiController;
    Platform::Ref<Crashyard::UI::MainMenuController> mainMenuController;
    Platform::Ref<IPanelController> activePanelController;
    // The panels and popups this router owns, once their controllers are on the container.
    std::map<Data::PanelType, Platform::Ref<IPanelController>> panels;
    std::map<Data::PopupPanelType, Platform::Ref<IPanelController>> popups;
};

}  // namespace Crashyard::UI
