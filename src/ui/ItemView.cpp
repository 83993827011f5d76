/*
 * Draws one shop item and keeps its frame and lock in step with the shop. Initialize copies the id
 * and type, loads the picture and subscribes to two controller events: a selection recolours the
 * frame, a refresh re-reads ownership for the lock. A tap goes the other way, through ChooseItem
 * to the controller, and changes nothing here directly.
 */
#include "ui/ItemView.h"

#include "platform/AssetRegistry.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "ui/PanelButtons.h"
#include "ui/ShopController.h"

namespace Crashyard::UI {

void ItemView::Awake() {
    // Start hands this reference to WireButton, so it must be filled before then.
    ButtonComponent = Platform::Ref<Platform::UiButton>(GetBehaviour<Platform::UiButton>());
}

void ItemView::Initialize(const ItemData& itemData, ShopController& controller) {
    _shopController = Platform::Ref<ShopController>(controller);
    Id = itemData.Id;
    _itemType = itemData.ItemType;
    SetItemImage(itemData.ImageName);
    controller.ShopItemSelected.Subscribe(
        *this, [this](int id, ::ItemType itemType) { OnShopItemSelected(id, itemType); });
    controller.RefreshUI.Subscribe(*this, [this] { SetItemVisibility(); });
}

void ItemView::Start() {
    WireButton(ButtonComponent, *this, [](ItemView& item) { item.ChooseItem(); });
    SetItemVisibility();
}

void ItemView::ChooseItem() {
    if (ShopController* controller = _shopController.Get()) {
        controller->OnItemClicked(Id, _itemType);
    }
}

// A choice among bats leaves the skins' frames as they are, and the other way round.
void ItemView::OnShopItemSelected(int id, ::ItemType itemType) {
    if (itemType == _itemType) {
        // With Id 3, selecting 3 gives the selected colour; selecting 4 of the same type gives the
        // normal one.
        SelectItem(id == Id);
    }
}

void ItemView::SelectItem(bool isSelected) {
    if (Platform::UiImage* outline = OutlineImage.Get()) {
        outline->SetColor(isSelected ? SelectedOutlineColor : NormalOutlineColor);
    }
}

void ItemView::SetItemVisibility() {
    if (Platform::UiImage* lock = DisableImage.Get()) {
        // The lock is the inverse of ownership, so an owned item hides it.
        lock->Object().SetActive(!ShopData::IsItemOwned(_itemType, Id));
    }
}

void ItemView::SetItemImage(const std::string& imageName) {
    Platform::AssetRegistry& assets = GetEngine().Assets();
    const std::string path = "Textures/" + imageName;
    // An item without a picture keeps the one it was laid out with.
    if (!assets.Contains(path)) {
        return;
    }
    Platform::SpritePtr picture = assets.Load<Platform::Sprite>(path);
    Platform::UiImage* image = ItemImage.Get();
    if (!picture || image == nullptr) {
        return;
    }
    image->SetSprite(std::move(picture));
    image->SetPreserveAspect(true);
}

}  // namespace Crashyard::UI
