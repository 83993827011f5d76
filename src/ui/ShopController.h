#pragma once

#include <memory>

#include "flow/ShopData.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/IPanelController.h"

class ShopCharacter;

namespace Crashyard::UI {

class LobbyController;
class ShopPanel;

// The shop's decisions: the item chosen last is shown on the showcase character, an owned item is
// selected at once, one that is not owned can be bought.
class ShopController final : public IPanelController {
public:
    // Scene data.
    Platform::Ref<ShopPanel> View;
    Platform::Ref<Crashyard::UI::LobbyController> LobbyController;

    // An item has been chosen: the views of that type highlight the one with that id.
    Platform::Event<int, ItemType> ShopItemSelected;
    // Ownership has changed: the views redraw their locks.
    Platform::Event<> RefreshUI;

    void Initialize(Crashyard::UI::LobbyController& lobbyController,
                    const Platform::Ref<::ShopCharacter>& shopCharacter);
    void ShowPanel() override;
    void ClosePanel() override;
    void ShowMainMenuPanel();
    void OnItemClicked(int id, ItemType itemType);
    void PreviewItem();
    void BuySelectedShopItem();
    void ShopTabChanged(ItemType tabItemType);
    void SetSelectedCharacterAndBat();
    void ShowShopCharacter();
    void HideShopCharacter();
    void ShowSelectButton();
    void ShowBuyButton(bool isCoinEnough, int itemPrice);

    const ShopData& Data() const { return _data; }
    int SelectedItemId() const { return _selectedItemId; }
    ItemType SelectedItemType() const { return _selectedItemType; }
    int SelectedItemPrice() const { return _selectedItemPrice; }

private:
    void BalanceChanged(int balance);

    int _selectedItemId = 0;
    ItemType _selectedItemType = ItemType::Skin;
    int _selectedItemPrice = ShopData::NotForSale;
    Platform::Ref<::ShopCharacter> _character;
    ShopData _data;
};

}  // namespace Crashyard::UI
