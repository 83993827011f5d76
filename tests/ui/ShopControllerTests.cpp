/*
 * Plays the shop as a user would, by tapping widgets by path, and reads the outcome from the
 * panel, the player record, the showcase stand and the files written to disk. Start stores a
 * record and sets the controller up from it, so it must come before Open. The back button only
 * asks the router for the main menu, so tests that reopen the shop call ClosePanel themselves.
 * Previewing and selecting are kept apart throughout: a tap on an unowned item changes the
 * showcase and the frame but not the record.
 */
#include <string>
#include <tuple>

#include "ShopFixture.h"
#include "flow/DataUtility.h"
#include "match/Character.h"
#include "platform/Log.h"
#include "ui/TabButtonView.h"

namespace Crashyard::Testing {
namespace {

using ShopControllerTests = ShopFixture;

constexpr const char* SkinGrid = "PlayerSkinList";
constexpr const char* BatGrid = "BatSkinList";
constexpr const char* SpecialGrid = "PlayerSpecialSkinList";

// Pages count from 0 and hold six items, so the caller must pass the page that fits the id. Skin 3
// on page 0 gives "PlayerSkinList/ScrollView/Content/Page0/Item3".
std::string ItemPath(const std::string& grid, int page, int id) {
    return grid + "/ScrollView/Content/Page" + std::to_string(page) + "/Item" + std::to_string(id);
}

// Reads the file rather than the record in memory, so a match proves that the change was saved. A
// file that cannot be opened yields an empty string, and the search in it then fails.
std::string SavedFile(const std::string& directory) {
    std::ifstream file(std::filesystem::path(directory) / "playerdata.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ShopBatInHand : public ShopFixture {
protected:
    // Goes from the stand to its character, on to the bat and then to the template the bat was
    // made from. A missing link gives an empty name, so the comparison fails without a null
    // access.
    std::string ShownBat() {
        Platform::SceneObject* shown = stand->ShopCharacterObject.Get();
        Character* character = shown != nullptr ? shown->GetBehaviour<Character>() : nullptr;
        Platform::SceneObject* bat = character != nullptr ? character->BatObject() : nullptr;
        return bat != nullptr && bat->PoolTemplate() != nullptr ? bat->PoolTemplate()->name : "";
    }
};

TEST_F(ShopControllerTests, OpeningShowsTheSkinTabWithTheSelectedSkinHighlightedAndPreviewed) {
    // Selects skin 3 of the owned 1 and 3, so that a shop which merely fell back to the first skin
    // would fail the checks on frame and preview.
    Start(0, {1, 3}, 3);
    Open();
    EXPECT_TRUE(Panel().Object().ActiveInHierarchy());
    EXPECT_TRUE(stand->shopSpot->ActiveSelf());
    EXPECT_EQ(Panel().ActiveTabButtonType(), TabButtonType::PlayerSkin);
    EXPECT_TRUE(Shown(SkinGrid));
    EXPECT_FALSE(Shown(BatGrid));
    EXPECT_FALSE(Shown(SpecialGrid));
    EXPECT_TRUE(Outlined(SkinGrid, 3));
    EXPECT_FALSE(Outlined(SkinGrid, 1));
    EXPECT_EQ(ShownSkin(), "Characters/Yellow");
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_TRUE(Shown("WatchAdButton"));
    EXPECT_FALSE(Locked(SkinGrid, 3));
    EXPECT_TRUE(Locked(SkinGrid, 2));
}

TEST_F(ShopControllerTests, TappingAnOwnedSkinSelectsAndSavesItAndLeavingKeepsIt) {
    Start(0, {1, 3}, 1);
    Open();
    // A tap on an owned item is the whole selection; the select button is not pressed.
    ASSERT_TRUE(Tap(ItemPath(SkinGrid, 0, 3)));
    EXPECT_EQ(Data().PlayerData.SelectedSkin, 3);
    EXPECT_NE(SavedFile(directory).find("\"SelectedSkin\":3"), std::string::npos);
    EXPECT_TRUE(Outlined(SkinGrid, 3));
    EXPECT_FALSE(Outlined(SkinGrid, 1));
    EXPECT_EQ(ShownSkin(), "Characters/Yellow");
    EXPECT_TRUE(Shown("SelectButton"));

    ASSERT_TRUE(Tap("BackButton"));
    EXPECT_EQ(Data().PlayerData.SelectedSkin, 3);
    const std::string analytics = Analytics();
    EXPECT_NE(analytics.find("UIClick:BackButton:Shop"), std::string::npos);
    // The lobby router was asked for the main menu.
    EXPECT_NE(analytics.find("ScreenVisit:MainMenu"), std::string::npos);
}

// The parameter is the balance: 149 is one coin short of skin 4 and 150 is exactly its price.
class ShopBuyButton : public ShopFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShopBuyButton, AnUnownedSkinIsPreviewedWithItsPriceAndCanBeBoughtOnlyWhenCoinsCoverIt) {
    const int coins = GetParam();
    Start(coins);
    Open();
    ASSERT_TRUE(Tap(ItemPath(SkinGrid, 0, 4)));
    EXPECT_EQ(ShownSkin(), "Characters/Purple");
    // Preview and frame have moved to skin 4, but the record keeps skin 1 until the purchase.
    EXPECT_EQ(Data().PlayerData.SelectedSkin, 1);
    EXPECT_TRUE(Outlined(SkinGrid, 4));
    EXPECT_FALSE(Shown("SelectButton"));
    ASSERT_TRUE(Shown("BuyButton"));
    EXPECT_EQ(Panel().PriceText->Text(), "150");
    EXPECT_EQ(Panel().BuyButton->Interactable(), coins >= 150);

    // The tap's result is not asserted because the same line serves both balances. With 150 coins
    // the record ends at 0 coins and skin 4; with 149 it stays at 149 and skin 1.
    Tap("BuyButton");
    EXPECT_EQ(Data().PlayerData.CurrentCoin, coins >= 150 ? coins - 150 : coins);
    EXPECT_EQ(Data().PlayerData.SelectedSkin, coins >= 150 ? 4 : 1);
}

INSTANTIATE_TEST_SUITE_P(Coins, ShopBuyButton, ::testing::Values(149, 150));

TEST_F(ShopControllerTests, ThePreviewedItemsBuyButtonFollowsTheBalance) {
    Start(249);
    Open();
    ASSERT_TRUE(Tap(ItemPath(SkinGrid, 0, 2)));
    EXPECT_EQ(Panel().PriceText->Text(), "250");
    EXPECT_FALSE(Panel().BuyButton->Interactable());

    // The balance crosses the price of 250 in both directions: 249 + 50 = 299 enables the button,
    // 299 - 100 = 199 disables it, and 199 + 51 = 250 is just enough again.
    Data().ChangeCoin(50);  // a coin video watched from the shop
    EXPECT_TRUE(Panel().BuyButton->Interactable());
    Data().ChangeCoin(-100);
    EXPECT_FALSE(Panel().BuyButton->Interactable());
    Data().ChangeCoin(51);
    ASSERT_TRUE(Tap("BuyButton"));
    EXPECT_EQ(Data().PlayerData.SelectedSkin, 2);

    // An owned item keeps its select button whatever the balance does.
    Data().ChangeCoin(50);
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
}

TEST_F(ShopControllerTests, BuyingGreenWithExactlyItsPriceLeavesNothingAndSelectsIt) {
    Start(250);
    Open();
    ASSERT_TRUE(Tap(ItemPath(SkinGrid, 0, 2)));
    EXPECT_EQ(Panel().PriceText->Text(), "250");
    ASSERT_TRUE(Tap("BuyButton"));

    const PlayerData& record = Data().PlayerData;
    EXPECT_EQ(record.CurrentCoin, 0);
    EXPECT_EQ(record.UnlockedSkins, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(record.SelectedSkin, 2);
    EXPECT_NE(SavedFile(directory).find("\"SelectedSkin\":2"), std::string::npos);
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_FALSE(Locked(SkinGrid, 2));
    EXPECT_TRUE(Locked(SkinGrid, 3));
    // Skins and bats number their ids separately, so buying skin 2 must leave bat 2 locked.
    EXPECT_FALSE(Locked(BatGrid, 1));
    EXPECT_TRUE(Locked(BatGrid, 2));
    EXPECT_EQ(CoinText(), "0");
    EXPECT_NE(Analytics().find("UIClick:BuyButton:Shop"), std::string::npos);
}

TEST_F(ShopBatInHand, AnUnownedBatGoesInTheShowcaseHandWithoutChangingTheSelectedBat) {
    // No coins, skin 1, and bats 1 and 2 with bat 2 selected, so a return to the selected bat can
    // be told from a return to the first.
    Start(0, {1}, 1, {1, 2}, 2);
    Open();
    ASSERT_TRUE(Tap("BatSkinTabButton"));
    EXPECT_TRUE(Shown(BatGrid));
    EXPECT_FALSE(Shown(SkinGrid));
    EXPECT_TRUE(Outlined(BatGrid, 2));
    EXPECT_TRUE(Shown("SelectButton"));
    EXPECT_TRUE(Shown("WatchAdButton"));
    // The skins keep their frames: a bat choice is no skin choice.
    EXPECT_TRUE(Outlined(SkinGrid, 1));

    ASSERT_TRUE(Tap(ItemPath(BatGrid, 0, 6)));
    // Bat 6 is only a preview: the stand shows it while the record still names bat 2.
    EXPECT_EQ(ShownBat(), "Bats/Flaming");
    EXPECT_EQ(Data().PlayerData.SelectedBat, 2);
    EXPECT_TRUE(Shown("BuyButton"));
    EXPECT_FALSE(Panel().BuyButton->Interactable());

    Tap("BackButton");
    // Needed because the tap on the back button only reaches the router here; closing the panel is
    // what hides the showcase spot.
    Controller().ClosePanel();
    EXPECT_FALSE(stand->shopSpot->ActiveSelf());
    Open();
    // Reopening drops the preview: the skin tab is in front again and the selected bat is back in
    // the character's hand.
    EXPECT_EQ(Panel().ActiveTabButtonType(), TabButtonType::PlayerSkin);
    EXPECT_EQ(ShownBat(), "Bats/Purple");
    ASSERT_TRUE(Tap("BatSkinTabButton"));
    EXPECT_TRUE(Outlined(BatGrid, 2));
    EXPECT_FALSE(Outlined(BatGrid, 6));
}

TEST_F(ShopControllerTests, ASpecialCharacterIsPreviewedButNeitherSoldNorSelected) {
    // Starts with 1000 coins so that a hidden buy button cannot be put down to a low balance.
    Start(1000);
    Open();
    ASSERT_TRUE(Tap("PlayerSpecialSkinTabButton"));
    EXPECT_TRUE(Shown(SpecialGrid));
    EXPECT_FALSE(Shown("WatchAdButton"));
    EXPECT_FALSE(Shown("BuyButton"));

    ASSERT_TRUE(Tap(ItemPath(SpecialGrid, 0, 15)));
    EXPECT_EQ(ShownSkin(), "Characters/Matrix");
    EXPECT_TRUE(Outlined(SpecialGrid, 15));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("SelectButton"));
    EXPECT_EQ(Data().PlayerData.SelectedSkin, 1);
    // Even asked directly, the shop never sells what has no price.
    Controller().BuySelectedShopItem();
    // The missing price is stored as -1, which 1000 coins would cover as a plain number, and
    // subtracting it would give 1001. The balance must stay untouched.
    EXPECT_EQ(Data().PlayerData.CurrentCoin, 1000);
    EXPECT_TRUE(Locked(SpecialGrid, 15));
}

TEST_F(ShopControllerTests, ACharacterWonAwayFromTheShopIsNoLongerLockedThere) {
    Start(0);
    Open();
    Tap("PlayerSpecialSkinTabButton");
    EXPECT_TRUE(Locked(SpecialGrid, 14));
    Tap("BackButton");
    Controller().ClosePanel();

    // The progress track's reward, and later the challenge's.
    Data().UnlockNewSkin(14);
    // Skin and bat are unlocked directly in the record while the shop is closed, so the grids have
    // to pick up the change by the next opening.
    Data().UnlockNewBat(9);
    Open();
    EXPECT_FALSE(Locked(SpecialGrid, 14));
    EXPECT_FALSE(Locked(BatGrid, 9));
    // Skin 13 was not unlocked, which shows that the refresh did not simply open the whole grid.
    EXPECT_TRUE(Locked(SpecialGrid, 13));
}

TEST_F(ShopControllerTests, TheCoinTextFollowsEveryChangeOfTheBalanceAtOnce) {
    Start(40);
    // The text is already right after set-up, before the shop is first shown.
    EXPECT_EQ(CoinText(), "40");
    Open();
    Data().ChangeCoin(50);  // a rewarded video paid by the game
    // No frame is stepped between the change and this check, so the text has to update within the
    // ChangeCoin call.
    EXPECT_EQ(CoinText(), "90");
    Data().ChangeCoin(-90);
    EXPECT_EQ(CoinText(), "0");

    ASSERT_TRUE(Tap("AddCoinButton"));
    ASSERT_TRUE(Tap("WatchAdButton"));
    const std::string analytics = Analytics();
    EXPECT_NE(analytics.find("UIClick:AddCoinButton:Shop"), std::string::npos);
    EXPECT_NE(analytics.find("UIClick:WatchAdButton:Shop"), std::string::npos);
}

TEST_F(ShopControllerTests, TheOpenTabStandsTallWithoutItsBorderAlsoWhenTheShopReopens) {
    Start(0);
    Open();
    // Checks all three tabs at once, so exactly one may look open. The open tab is a tenth larger,
    // 385 by 165 against 350 by 150, and hides its bottom border.
    const auto expectChosen = [&](const char* chosen) {
        for (const char* tab :
             {"PlayerSkinTabButton", "BatSkinTabButton", "PlayerSpecialSkinTabButton"}) {
            const bool isChosen = std::string(tab) == chosen;
            const Platform::Vec2 size = Widget(tab).GetBehaviour<Platform::UiRect>()->Size();
            EXPECT_EQ(size.x, isChosen ? 385 : 350) << tab;
            EXPECT_EQ(size.y, isChosen ? 165 : 150) << tab;
            EXPECT_EQ(Shown(std::string(tab) + "/BottomBorder"), !isChosen) << tab;
        }
    };
    expectChosen("PlayerSkinTabButton");
    Tap("BatSkinTabButton");
    expectChosen("BatSkinTabButton");
    // Leaves with the bat tab open, so the next opening has to restore the sizes and borders of
    // both tabs.
    Tap("BackButton");
    Controller().ClosePanel();
    Open();
    expectChosen("PlayerSkinTabButton");
}

TEST_F(ShopControllerTests, ATabChangeOfAnotherKindIsLoggedAsOutOfRange) {
    Start(0);
    Open();
    // Capturing starts only after the shop is open, so the single expected error comes from the
    // tab change alone.
    Platform::LogCapture log;
    Controller().ShopTabChanged(static_cast<ItemType>(5));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("tabItemType is out of range"), std::string::npos);
}

TEST_F(ShopControllerTests, EveryItemShowsItsOwnPictureAndAMissingOneLeavesTheLaidOutPicture) {
    Start(0);
    for (const auto& [grid, first, last] : {std::tuple{SkinGrid, 1, 12}, std::tuple{BatGrid, 1, 12},
                                            std::tuple{SpecialGrid, 13, 18}}) {
        for (int id = first; id <= last; ++id) {
            UI::ItemView* view = Item(grid, id);
            // Stops the test here when an item is missing, since the next line dereferences the
            // view.
            ASSERT_NE(view, nullptr) << grid << " " << id;
            EXPECT_TRUE(view->ItemImage->Sprite() && view->ItemImage->Sprite()->texture)
                << grid << " " << id;
        }
    }
    UI::ItemView& view = *Item(SkinGrid, 5);
    const Platform::SpritePtr before = view.ItemImage->Sprite();
    Platform::LogCapture log;
    view.SetItemImage("NoSuchPicture");
    EXPECT_EQ(view.ItemImage->Sprite(), before);
    // An unknown picture name is tolerated quietly: the old sprite stays and no error is logged.
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace Crashyard::Testing
