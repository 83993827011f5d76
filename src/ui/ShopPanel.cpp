/*
 * Fills the three item grids, shows the coin balance and switches between tabs, while choices and
 * purchases are left to ShopController. Control passes both ways: OpenTab tells the controller
 * which type of item is now open, and the controller calls back during that same call to show the
 * select or the buy button. The Tabs table ties each tab to its button, grid and item type.
 * Initialize must come before OpenTab, since it stores the controller and fills the grids.
 */
#include "ui/ShopPanel.h"

#include <algorithm>
#include <array>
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
    // With no helper no video starts, and ScreenTaps::IsHeld then leaves the screen free for the
    // next tap.
    if (const Platform::Ref<AdvertisementHelper> ads = AdvertisementHelper::Instance()) {
        ads->ShowRewardedVideo(awardType);
    }
}

void WireTab(const Platform::Ref<Platform::SceneObject>& tab, ShopPanel& panel,
             TabButtonType type) {
    Platform::SceneObject* object = tab.Get();
    Platform::UiButton* button =
        object != nullptr ? object->GetBehaviour<Platform::UiButton>() : nullptr;
    // The type is captured by value, because the press comes after WireTab has returned.
    WireButton(Platform::Ref<Platform::UiButton>(button), panel,
               [type](ShopPanel& p) { p.OpenTab(type); });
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

// A tab of the shop: its button, its grid, what its grid holds, and whether that is sold (the
// special characters are earned, never sold, so their tab shows no buy or watch-ad button).
struct Tab {
    TabButtonType type;
    // Pointers to members instead of references, so one constant table can serve whichever panel
    // OpenTab runs on.
    Platform::Ref<Platform::SceneObject> ShopPanel::*button;
    Platform::Ref<Platform::SceneObject> ShopPanel::*grid;
    ItemType items;
    bool isSold;
};

constexpr std::array<Tab, 3> Tabs{{
    {TabButtonType::PlayerSkin, &ShopPanel::PlayerSkinTabButton,
     &ShopPanel::PlayerSkinListContainer, ItemType::Skin, true},
    {TabButtonType::BatSkin, &ShopPanel::BatSkinTabButton, &ShopPanel::BatSkinListContainer,
     ItemType::Bat, true},
    {TabButtonType::PlayerSpecialSkin, &ShopPanel::PlayerSpecialSkinTabButton,
     &ShopPanel::PlayerSpecialSkinListContainer, ItemType::Skin, false},
}};

}  // namespace

void ShopPanel::Initialize(ShopController& shopController, const ShopData& data) {
    _data = data;
    // Has to be set before the grids are filled: FillGrid builds nothing without a controller to
    // hand to the items.
    _shopController = Platform::Ref<ShopController>(shopController);

    FillGrid(PlayerSkinListContainer, _data.PlayerSkinArray);
    FillGrid(BatSkinListContainer, _data.BatSkinArray);
    FillGrid(PlayerSpecialSkinListContainer, _data.SpecialPlayerSkinArray);

    if (const Platform::Ref<DataUtility> player = DataUtility::Instance()) {
        // The event reports later changes only, so the present balance is written once by hand.
        ShowCoins(player->PlayerData.CurrentCoin);
        player->CurrentCoinChanged.Subscribe(*this, [this](int, int coin) { ShowCoins(coin); });
    }

    WireButton(
        AddCoinButton, *this, [](ShopPanel& p) { p.OnAddCoinButtonClicked(); },
        TapFlow::RewardedVideo);
    WireButton(
        BackButton, *this,
        [](ShopPanel& p) {
            p.OnBackButtonClicked();
            ReportButtonClicked(ScreenName, "BackButton");
        },
        TapFlow::UntilShownAgain);
    WireButton(
        SelectButton, *this,
        [](ShopPanel& p) {
            // Selecting takes the same way out as going back, because an owned item was already
            // selected when it was chosen.
            p.OnBackButtonClicked();
            ReportButtonClicked(ScreenName, "SelectButton");
        },
        TapFlow::UntilShownAgain);
    // A purchase keeps the shop open, so no flow that would hold the screen's taps is named here.
    WireButton(BuyButton, *this, [](ShopPanel& p) { p.OnBuyButtonClicked(); });
    WireButton(
        WatchAdButton, *this, [](ShopPanel& p) { p.OnWatchAdButtonClicked(); },
        TapFlow::RewardedVideo);
    WireTab(PlayerSkinTabButton, *this, TabButtonType::PlayerSkin);
    WireTab(BatSkinTabButton, *this, TabButtonType::BatSkin);
    WireTab(PlayerSpecialSkinTabButton, *this, TabButtonType::PlayerSpecialSkin);

    // OpenTab hides whatever this refers to, so the skin grid is named as the one to hide on the
    // first opening.
    activeObject = PlayerSkinListContainer;
}

void ShopPanel::OpenTab(TabButtonType tabButtonType) {
    if (Platform::SceneObject* shown = activeObject.Get()) {
        // Opening the tab that is already open switches its grid off and on again, which sends it
        // back to its first page.
        shown->SetActive(false);
    }
    // Stored before the controller is told below, because its answer may arrive through
    // ShowBuyButton, which reads this value. Set later, that call would still see the previous
    // tab.
    _activeTabButtonType = tabButtonType;
    Platform::Ref<Platform::SceneObject> openedTab;
    if (const auto* tab = std::find_if(Tabs.begin(), Tabs.end(),
                                       [&](const Tab& t) { return t.type == tabButtonType; });
        tab != Tabs.end()) {
        // The arrow binds tighter than the member pointer operator, so this reads the grid pointer
        // from the table row and then applies it to this panel.
        activeObject = this->*tab->grid;
        openedTab = this->*tab->button;
        for (const Tab& other : Tabs) {
            // Both point into the same table, so comparing addresses is enough to tell the rows
            // apart.
            if (&other != tab) {
                ResetTab(this->*other.button);
            }
        }
        if (!tab->isSold) {
            // On this tab ShowBuyButton returns before it touches the buy button, so one left
            // visible by another tab would stay if it were not hidden here.
            SetShown(BuyButton, false);
        }
        SetShown(WatchAdButton, tab->isSold);
        if (ShopController* controller = _shopController.Get()) {
            controller->ShopTabChanged(tab->items);
        }
    }
    // A tap gives the tab its chosen look by itself; an opening of the shop goes to the skin tab
    // without a tap, and that tab must not look like the two it stands beside.
    if (TabButtonView* opened = TabView(openedTab)) {
        opened->OnTabButtonClicked();
    }
    // A type without a row in the table leaves activeObject as it was, and the grid hidden at the
    // start is shown again.
    if (Platform::SceneObject* shown = activeObject.Get()) {
        shown->SetActive(true);
    }
}

void ShopPanel::ShowSelectButton() {
    SetShown(SelectButton, true);
    SetShown(BuyButton, false);
}

void ShopPanel::ShowBuyButton(bool isCoinEnough, int itemPrice) {
    // Done ahead of the early return, so a special character not yet earned shows neither button.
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
        // With too few coins the button stays visible with its price but cannot be pressed.
        buy->SetInteractable(isCoinEnough);
    }
}

void ShopPanel::OnBuyButtonClicked() {
    ReportButtonClicked(ScreenName, "BuyButton");
    if (ShopController* controller = _shopController.Get()) {
        // The controller checks price and balance itself, so the purchase does not depend on the
        // button's state being current.
        controller->BuySelectedShopItem();
    }
}

void ShopPanel::OnWatchAdButtonClicked() {
    ReportButtonClicked(ScreenName, "WatchAdButton");
    ShowRewardedVideo(Data::RewardedVideoAwardType::ShopFreeCoinButton);
}

void ShopPanel::OnAddCoinButtonClicked() {
    ReportButtonClicked(ScreenName, "AddCoinButton");
    // Differs from the watch-ad button in the award type passed and the name reported; both start
    // a video the same way.
    ShowRewardedVideo(Data::RewardedVideoAwardType::ShopPlusButton);
}

// Reporting is left to the callers, since the back and select buttons share this path under
// different names.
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
    // A container without a ScrollViewController is passed over, and the other grids are still
    // filled.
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
