/*
 * Registers lobby scenes that each open the shop on one tab. A scene hands
 * RegisterLobbyScreenScene a callback, which goes from the game through the UI and lobby
 * controllers to the shop panel.
 */
#include "app/ShopScreenScenes.h"

#include "app/LobbyScreenScenes.h"
#include "flow/GameController.h"
#include "ui/LobbyController.h"
#include "ui/PanelType.h"
#include "ui/ShopController.h"
#include "ui/ShopPanel.h"
#include "ui/TabButtonType.h"
#include "ui/UIController.h"

namespace Crashyard {

namespace {

void OpenShopOn(GameController& game, TabButtonType tab) {
    UI::UIController* ui = game.GetUIController();
    UI::LobbyController* lobby = ui != nullptr ? ui->LobbyController.Get() : nullptr;
    if (lobby == nullptr) {
        return;
    }
    // The panel opens before a tab is picked, and a missing shop controller or view leaves the
    // shop on the tab it has.
    lobby->OpenPanel(Data::PanelType::Shop);
    UI::ShopController* shop = lobby->ShopController();
    UI::ShopPanel* panel = shop != nullptr ? shop->View.Get() : nullptr;
    // BuildShopPanel already leaves the skins grid active and its tab chosen, so only the others
    // need OpenTab.
    if (panel != nullptr && tab != TabButtonType::PlayerSkin) {
        panel->OpenTab(tab);
    }
}

}  // namespace

void RegisterShopScreenScenes(Platform::SceneManager& scenes) {
    RegisterLobbyScreenScene(scenes, "shop-skins", [](GameController& game) {
        OpenShopOn(game, TabButtonType::PlayerSkin);
    });
    RegisterLobbyScreenScene(scenes, "shop-bats", [](GameController& game) {
        OpenShopOn(game, TabButtonType::BatSkin);
    });
    RegisterLobbyScreenScene(scenes, "shop-special", [](GameController& game) {
        OpenShopOn(game, TabButtonType::PlayerSpecialSkin);
    });
}

}  // namespace Crashyard
