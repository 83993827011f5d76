#include "ui/ShopPanel.h"

#include <string>

#include "flow/DataUtility.h"
#include "services/AdvertisementHelper.h"
#include "services/RewardedVideoAwardType.h"
#include "ui/PanelButtons.h"
#include "ui/ScrollViewController.h"
#include "ui/ShopController.h"
#include "ui/TabButtonView.h"

namespace Crashyard::UI {

namespace {

void ShowRewardedVideo(Data::RewardedVideoAwardType awardType) {
    if (const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance()) {
        ads->ShowRewardedVideo(awardType);
    }
}

void WireTab(const Platform::Ref<Platform::SceneObject>& tab, ShopPanel& panel,
             TabButtonType type) {
    Platform::SceneObject* object = tab.Get();
    Platform::UiButton* button =
        object != nullptr ? object->GetBehaviour<Platform::UiButton>() : nullptr;
    if (button != nullptr) {
        button->OnClick.Subscribe(panel, [&panel, type] { panel.OpenTab(type); });
    }
}

TabButtonView* TabView(const Platform::Ref<Platform::SceneObject>& tab) {
    Platform::SceneObject* object = tab.Get();
    return object != nullptr ? object->GetBehaviour<TabButtonView>() : nullptr;
}

void ResetTab(const Platform::Ref<Platform::SceneObject>& tab) {
    if (TabButtonView* view = TabView(tab)) {
        view->SetDefaultSettings();
    }
}

void SetShown(const Platform::Ref<Platform::UiButton>& button, bool shown) {
    if (Platform::UiButton* present = button.Get()) {
        present->Object().SetActive(shown);
    }
}

}  // namespace

void ShopPanel::Initialize(ShopController& shopController, const ShopData& data) {
    _data = data;
    _shopController = Platform::Ref<ShopController>(shopController);

    FillGrid(PlayerSkinListContainer, _data.PlayerSkinArray);
    FillGrid(BatSkinListContainer, _data.BatSkinArray);
    FillGrid(PlayerSpecialSkinListContainer, _data.SpecialPlayerSkinArray);

    if (const Platform::Ref<DataUtility> player = DataUtility::Instance()) {
        ShowCoins(player->PlayerData.CurrentCoin);
        player->CurrentCoinChanged.Subscribe(*this, [this](int, int coin) { ShowCoins(coin); });
    }

    WireButton(AddCoinButton, *this, [](ShopPanel& p) { p.OnAddCoinButtonClicked(); });
    WireButton(BackButton, *this, [](ShopPanel& p) {
        p.OnBackButtonClicked();
        ReportButtonClicked(ScreenName, "BackButton");
    });
    WireButton(SelectButton, *this, [](ShopPanel& p) {
        p.OnBackButtonClicked();
        ReportButtonClicked(ScreenName, "SelectButton");
    });
    WireButton(BuyButton, *this, [](ShopPanel& p) { p.OnBuyButtonClicked(); });
    WireButton(WatchAdButton, *this, [](ShopPanel& p) { p.OnWatchAdButtonClicked(); });
    WireTab(PlayerSkinTabButton, *this, TabButtonType::PlayerSkin);
    WireTab(BatSkinTabButton, *this, TabButtonType::BatSkin);
    WireTab(PlayerSpecialSkinTabButton, *this, TabButtonType::PlayerSpecialSkin);

    activeObject = PlayerSkinListContainer;
}

void ShopPanel::OpenTab(TabButtonType tabButtonType) {
    if (Platform::SceneObject* shown = activeObject.Get()) {
        shown->SetActive(false);
    }
    _activeTabButtonType = tabButtonType;
    ShopController* controller = _shopController.Get();
    Platform::Ref<Platform::SceneObject> openedTab;
    switch (tabButtonType) {
        case TabButtonType::PlayerSpecialSkin:
            activeObject = PlayerSpecialSkinListContainer;
            openedTab = PlayerSpecialSkinTabButton;
            ResetTab(PlayerSkinTabButton);
            ResetTab(BatSkinTabButton);
            SetShown(BuyButton, false);
            SetShown(WatchAdButton, false);
            if (controller != nullptr) {
                controller->ShopTabChanged(ItemType::Skin);
            }
            break;
        case TabButtonType::BatSkin:
            activeObject = BatSkinListContainer;
            openedTab = BatSkinTabButton;
            ResetTab(PlayerSkinTabButton);
            ResetTab(PlayerSpecialSkinTabButton);
            SetShown(WatchAdButton, true);
            if (controller != nullptr) {
                controller->ShopTabChanged(ItemType::Bat);
            }
            break;
        case TabButtonType::PlayerSkin:
            activeObject = PlayerSkinListContainer;
            openedTab = PlayerSkinTabButton;
            ResetTab(BatSkinTabButton);
            ResetTab(PlayerSpecialSkinTabButton);
            SetShown(WatchAdButton, true);
            if (controller != nullptr) {
                controller->ShopTabChanged(ItemType::Skin);
            }
            break;
        case TabButtonType::Undefined:
            break;
    }
    // A tap gives the tab its chosen look by itself; an opening of the shop goes to the skin tab
    // without a tap, and that tab must not look like the two it stands beside.
    if (TabButtonView* opened = TabView(openedTab)) {
        opened->OnTabButtonClicked();
    }
    if (Platform::SceneObject* shown = activeObject.Get()) {
        shown->SetActive(true);
    }
}

void ShopPanel::ShowSelectButton() {
    SetShown(SelectButton, true);
    SetShown(BuyButton, false);
}

void ShopPanel::ShowBuyButton(bool isCoinEnough, int itemPrice) {
    SetShown(SelectButton, false);
    // The special characters are earned, never sold.
    if (_activeTabButtonType == TabButtonType::PlayerSpecialSkin) {
        return;
    }
    if (Platform::UiText* price = PriceText.Get()) {
        price->SetText(std::to_string(itemPrice));
    }
    SetShown(BuyButton, true);
    if (Platform::UiButton* buy = BuyButton.Get()) {
        buy->SetInteractable(isCoinEnough);
    }
}

void ShopPanel::OnBuyButtonClicked() {
    ReportButtonClicked(ScreenName, "BuyButton");
    if (ShopController* controller = _shopController.Get()) {
        controller->BuySelectedShopItem();
    }
}

void ShopPanel::OnWatchAdButtonClicked() {
    ReportButtonClicked(ScreenName, "WatchAdButton");
    ShowRewardedVideo(Data::RewardedVideoAwardType::ShopFreeCoinButton);
}

void ShopPanel::OnAddCoinButtonClicked() {
    ReportButtonClicked(ScreenName, "AddCoinButton");
    ShowRewardedVideo(Data::RewardedVideoAwardType::ShopPlusButton);
}

void ShopPanel::OnBackButtonClicked() {
    if (ShopController* controller = _shopController.Get()) {
        controller->ShowMainMenuPanel();
    }
}

void ShopPanel::FillGrid(const Platform::Ref<Platform::SceneObject>& container,
                         const std::vector<ItemData>& items) {
    Platform::SceneObject* object = container.Get();
    ScrollViewController* grid =
        object != nullptr ? object->GetBehaviour<ScrollViewController>() : nullptr;
    ShopController* controller = _shopController.Get();
    if (grid != nullptr && controller != nullptr) {
        grid->Initialize(items, *controller);
    }
}

void ShopPanel::ShowCoins(int coin) {
    if (Platform::UiText* coinText = CoinText.Get()) {
        coinText->SetText(std::to_string(coin));
    }
}

}  // namespace Crashyard::UI
