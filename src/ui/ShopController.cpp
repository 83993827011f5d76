/*
 * Keeps the shop's current choice, its id, type and price, and turns it into what the panel and
 * the showcase character show. Openings and tab changes run through OnItemClicked, which stores
 * the choice, announces it, previews it, and then either selects an owned item or offers it for
 * sale. BuySelectedShopItem works from the price stored there. Unlock and coin events come back
 * from DataUtility and refresh the locks and the buy button. Initialize has to run first, as it
 * fills the item data and subscribes to those events.
 */
#include "ui/ShopController.h"

#include <string>

#include "flow/DataUtility.h"
#include "flow/ShopCharacter.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "ui/LobbyController.h"
#include "ui/PanelType.h"
#include "ui/ShopPanel.h"

namespace Crashyard::UI {

namespace {

int SelectedSkin() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    return data ? data->PlayerData.SelectedSkin : 0;
}

int SelectedBat() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    return data ? data->PlayerData.SelectedBat : 0;
}

// Without player data the balance counts as 0, so no item with a price above 0 reads as
// affordable.
int Balance() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    return data ? data->PlayerData.CurrentCoin : 0;
}

}  // namespace

void ShopController::Initialize(Crashyard::UI::LobbyController& lobbyController,
                                const Platform::Ref<::ShopCharacter>& shopCharacter) {
    LobbyController = Platform::Ref<Crashyard::UI::LobbyController>(lobbyController);
    _data = ShopData();
    // Filled before the view is initialized below, because the panel copies this data and builds
    // its grids from it.
    _data.CreateArrays();
    _character = shopCharacter;
    // Skins and bats are also won away from the shop (the progress track, the challenge); the
    // locks must not show them as still for sale.
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        data->NewSkinUnlocked.Subscribe(*this, [this](int) { RefreshUI.Raise(); });
        data->NewBatUnlocked.Subscribe(*this, [this](int) { RefreshUI.Raise(); });
        // Coins also come while an item is previewed (a video watched from the shop): the buy
        // button must not stay greyed out until the item is tapped again.
        data->CurrentCoinChanged.Subscribe(*this,
                                           [this](int, int balance) { BalanceChanged(balance); });
    }
    if (ShopPanel* view = View.Get()) {
        view->Initialize(*this, _data);
    } else {
        Platform::Log::Error("The shop has no panel to show");
    }
}

void ShopController::ShowPanel() {
    if (ShopPanel* view = View.Get()) {
        view->Object().SetActive(true);
    }
    _selectedItemId = SelectedSkin();
    _selectedItemType = ItemType::Skin;
    OnItemClicked(SelectedSkin(), ItemType::Skin);
    if (ShopPanel* view = View.Get()) {
        // Comes back through ShopTabChanged, which chooses the selected skin again, now with the
        // skin tab active. With no view, the call above is the only one that makes the choice.
        view->OpenTab(TabButtonType::PlayerSkin);
    }
    ShowShopCharacter();
}

void ShopController::ClosePanel() {
    if (ShopPanel* view = View.Get()) {
        view->Object().SetActive(false);
    }
    // Stands outside the view check, so the showcase character is hidden even when there is no
    // panel.
    HideShopCharacter();
}

void ShopController::ShowMainMenuPanel() {
    if (Crashyard::UI::LobbyController* lobby = LobbyController.Get()) {
        lobby->OpenPanel(Data::PanelType::MainMenu);
    }
}

void ShopController::OnItemClicked(int id, ItemType itemType) {
    // The whole choice is stored before the event is raised, so a listener that asks this
    // controller for it gets the new item.
    _selectedItemId = id;
    _selectedItemType = itemType;
    _selectedItemPrice = _data.GetItemPriceWithId(itemType, id);
    ShopItemSelected.Raise(id, itemType);
    PreviewItem();

    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    if (ShopData::IsItemOwned(itemType, id)) {
        // An owned item is put to use right here, without a further confirmation; the select
        // button only leads back to the main menu.
        ShowSelectButton();
        if (data) {
            if (itemType == ItemType::Bat) {
                data->SelectNewBat(id);
            } else {
                data->SelectNewSkin(id);
            }
        }
        return;
    }
    // A special character's price of -1 passes this comparison, as 0 >= -1 holds. The panel shows
    // no buy button on the special tab, and BuySelectedShopItem turns negative prices down.
    ShowBuyButton(Balance() >= _selectedItemPrice, _selectedItemPrice);
}

void ShopController::BalanceChanged(int balance) {
    const ShopPanel* view = View.Get();
    // Coins may change while the shop is closed, and an owned item must keep its select button.
    // For an unowned item priced 100, a balance going from 80 to 120 enables the buy button.
    const bool previewsAnItemForSale = view != nullptr && view->Object().ActiveSelf() &&
                                       !ShopData::IsItemOwned(_selectedItemType, _selectedItemId);
    if (previewsAnItemForSale) {
        ShowBuyButton(balance >= _selectedItemPrice, _selectedItemPrice);
    }
}

void ShopController::PreviewItem() {
    ::ShopCharacter* character = _character.Get();
    if (character == nullptr) {
        return;
    }
    if (_selectedItemType == ItemType::Bat) {
        character->ShowPlayerBatOnShop(_selectedItemId);
    } else {
        character->ShowPlayerCharacterOnShop(_selectedItemId);
    }
}

void ShopController::BuySelectedShopItem() {
    const Platform::Ref<DataUtility> data = DataUtility::Instance();
    // A special character's price of -1 must never read as affordable.
    if (!data || _selectedItemPrice < 0 || data->PlayerData.CurrentCoin < _selectedItemPrice) {
        return;
    }
    // Stays in scope to the end of the function, so the coin change, the unlock and the selection
    // all happen within it.
    const DataUtility::OneSave oneSave(data);
    data->ChangeCoin(-_selectedItemPrice);
    if (_selectedItemType == ItemType::Bat) {
        data->UnlockNewBat(_selectedItemId);
        data->SelectNewBat(_selectedItemId);
    } else {
        data->UnlockNewSkin(_selectedItemId);
        data->SelectNewSkin(_selectedItemId);
    }
    // Comes after the coin change on purpose: if that reaches BalanceChanged before the unlock,
    // the item still counts as unowned and the buy button is shown, which this call then replaces.
    ShowSelectButton();
    RefreshUI.Raise();
}

void ShopController::ShopTabChanged(ItemType tabItemType) {
    switch (tabItemType) {
        case ItemType::Skin:
            // The sold and the special skin tabs both arrive here, so each opens on the skin now
            // in use.
            _selectedItemId = SelectedSkin();
            _selectedItemType = ItemType::Skin;
            OnItemClicked(SelectedSkin(), ItemType::Skin);
            return;
        case ItemType::Bat:
            _selectedItemType = ItemType::Bat;
            OnItemClicked(SelectedBat(), ItemType::Bat);
            return;
    }
    Platform::Log::Error("ShopController: tabItemType is out of range (" +
                         std::to_string(static_cast<int>(tabItemType)) + ")");
}

// Leaves the stored price alone; on opening, ShowPanel has already set it through OnItemClicked
// for the same skin.
void ShopController::SetSelectedCharacterAndBat() {
    _selectedItemId = SelectedSkin();
    _selectedItemType = ItemType::Skin;
    if (::ShopCharacter* character = _character.Get()) {
        character->ShowPlayerCharacterOnShop(SelectedSkin());
    }
}

void ShopController::ShowShopCharacter() {
    SetSelectedCharacterAndBat();
    if (::ShopCharacter* character = _character.Get()) {
        character->ShowShopCharacter(true);
    }
}

void ShopController::HideShopCharacter() {
    if (::ShopCharacter* character = _character.Get()) {
        character->ShowShopCharacter(false);
    }
}

void ShopController::ShowSelectButton() {
    if (ShopPanel* view = View.Get()) {
        view->ShowSelectButton();
    }
}

void ShopController::ShowBuyButton(bool isCoinEnough, int itemPrice) {
    if (ShopPanel* view = View.Get()) {
        view->ShowBuyButton(isCoinEnough, itemPrice);
    }
}

}  // namespace Crashyard::UI
