#pragma once

#include <string>

#include "flow/ShopData.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

class ShopController;

// One skin or bat in a shop grid: its picture, the frame that marks the chosen item and the lock
// over an item the player does not own.
class ItemView final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiImage> ItemImage;
    Platform::Ref<Platform::UiImage> OutlineImage;
    Platform::Ref<Platform::UiImage> DisableImage;

    int Id = 0;
    Platform::Ref<Platform::UiButton> ButtonComponent;

    // Colour channels above 1 count as full: an opaque yellow frame and a half-clear white one.
    static constexpr Platform::ColorRgba SelectedOutlineColor{255, 255, 0, 1};
    static constexpr Platform::ColorRgba NormalOutlineColor{255, 255, 255, 0.5f};

    void Initialize(const ItemData& itemData, ShopController& controller);
    void ChooseItem();
    void SelectItem(bool isSelected);
    void SetItemVisibility();
    void SetItemImage(const std::string& imageName);

    void Awake() override;
    void Start() override;

    ::ItemType ItemType() const { return _itemType; }

private:
    void OnShopItemSelected(int id, ::ItemType itemType);

    ::ItemType _itemType = ::ItemType::Skin;
    Platform::Ref<ShopController> _shopController;
};

}  // namespace Crashyard::UI
