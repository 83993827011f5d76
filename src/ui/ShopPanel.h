#pragma once

#include "flow/ShopData.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "ui/TabButtonType.h"

namespace Crashyard::UI {

class ShopController;

// The shop's view: the balance, the three tabs with one paged grid each, and the buy, select and
// watch-ad buttons. What a tap means is the shop controller's to decide.
class ShopPanel final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::Ref<Platform::UiText> CoinText;
    Platform::Ref<Platform::UiText> PriceText;
    Platform::Ref<Platform::UiButton> AddCoinButton;
    Platform::Ref<Platform::UiButton> BackButton;
    // Each carries a button and a TabButtonView.
    Platform::Ref<Platform::SceneObject> PlayerSkinTabButton;
    Platform::Ref<Platform::SceneObject> BatSkinTabButton;
    Platform::Ref<Platform::SceneObject> PlayerSpecialSkinTabButton;
    // Each carries a ScrollViewController.
    Platform::Ref<Platform::SceneObject> PlayerSkinListContainer;
    Platform::Ref<Platform::SceneObject> BatSkinListContainer;
    Platform::Ref<Platform::SceneObject> PlayerSpecialSkinListContainer;
    Platform::Ref<Platform::UiButton> BuyButton;
    Platform::Ref<Platform::UiButton> WatchAdButton;
    Platform::Ref<Platform::UiButton> SelectButton;

    static constexpr const char* ScreenName = "Shop";

    void Initialize(ShopController& shopController, const ShopData& data);
    void OpenTab(TabButtonType tabButtonType);
    void ShowBuyButton(bool isCoinEnough, int itemPrice);
    void ShowSelectButton();

    void OnBuyButtonClicked();
    void OnWatchAdButtonClicked();
    void OnAddCoinButtonClicked();
    void OnBackButtonClicked();

    TabButtonType ActiveTabButtonType() const { return _activeTabButtonType; }
    Platform::SceneObject* ActiveObject() const { return activeObject.Get(); }

private:
    void FillGrid(const Platform::Ref<Platform::SceneObject>& container,
                  const std::vector<ItemData>& items);
    void ShowCoins(int coin);

    Platform::Ref<Platform::SceneObject> activeObject;
    ShopData _data;
    Platform::Ref<ShopController> _shopController;
    TabButtonType _activeTabButtonType = TabButtonType::Undefined;
};

}  // namespace Crashyard::UI
