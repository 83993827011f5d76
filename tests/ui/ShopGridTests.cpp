/*
 * Checks how the shop's grids split their items into pages and turn them by button or swipe. Each
 * test begins with the shop open on the skin grid. Two readings describe a grid: the index of its
 * active page, and its scroll position, where 0 is the first page and 1 the last. Scrolling takes
 * several frames, so a test must let the grid settle before it trusts the position.
 */
#include <cmath>
#include <string>

#include "ShopFixture.h"
#include "platform/ui/UiScrollView.h"
#include "ui/OldTabButtonView.h"
#include "ui/ShopPanelView.h"

namespace Crashyard::Testing {
namespace {

class ShopGridTests : public ShopFixture {
protected:
    // The base set-up runs first because Start and Open need the engine, lobby and shop panel that
    // it builds.
    void SetUp() override {
        ShopFixture::SetUp();
        Start(0);
        Open();
    }

    // Forty fixed steps give a page turn time to come to rest; reading sooner could catch the grid
    // between two pages.
    void Settle() { Frames(40); }

    int Page(const char* grid) { return Grid(grid).ActiveGroupIndex(); }
    float Position(const char* grid) { return Grid(grid).ScrollRect()->NormalizedPosition(); }

    // A finger pressed over the grid's middle row of items and lifted `pixels` further right
    // (negative: left), a frame apart.
    void Swipe(const char* grid, float pixels) {
        const Platform::Vec2 centre = Widget(grid).GetBehaviour<Platform::UiRect>()->ScreenCenter();
        // Start and end lie evenly around the centre: -120 pixels runs from 60 right of it to 60
        // left of it. Larger swipes must still begin inside the grid.
        const Platform::Vec2 from{centre.x - pixels / 2, centre.y};
        const Platform::Vec2 to{centre.x + pixels / 2, centre.y};
        events->PointerMove(from);
        events->PointerDown(from);
        Frames(1);
        events->PointerMove(to);
        Frames(1);
        events->PointerUp(to);
        Frames(1);
        Settle();
    }
};

TEST_F(ShopGridTests, TwelveItemsMakeTwoPagesSideBySideAndSixMakeOne) {
    EXPECT_EQ(Grid("PlayerSkinList").TotalItemGroupCount(), 2);
    EXPECT_EQ(Grid("BatSkinList").TotalItemGroupCount(), 2);
    EXPECT_EQ(Grid("PlayerSpecialSkinList").TotalItemGroupCount(), 1);
    // The content is 1100 wide for two pages and 0 for one, so the first page adds nothing to this
    // width.
    EXPECT_FLOAT_EQ(Grid("PlayerSkinList").ContentObject->Width(), 1100);
    EXPECT_FLOAT_EQ(Grid("PlayerSpecialSkinList").ContentObject->Width(), 0);
    // Page 1 holds the second six, in catalogue order.
    EXPECT_NE(Widget("PlayerSkinList/ScrollView/Content/Page1").Find("Item7"), nullptr);
    EXPECT_NE(Widget("PlayerSkinList/ScrollView/Content/Page1").Find("Item12"), nullptr);
    EXPECT_EQ(Widget("PlayerSkinList/ScrollView/Content/Page0").Find("Item7"), nullptr);
}

TEST_F(ShopGridTests, TheSpecialGridHasOnePageAndNoPageButtons) {
    Tap("PlayerSpecialSkinTabButton");
    Settle();
    EXPECT_EQ(Page("PlayerSpecialSkinList"), 0);
    EXPECT_FALSE(Shown("PlayerSpecialSkinList/BackButton"));
    EXPECT_FALSE(Shown("PlayerSpecialSkinList/NextButton"));
    // A swipe has nowhere to go and leaves nothing running.
    Swipe("PlayerSpecialSkinList", -120);
    EXPECT_EQ(Page("PlayerSpecialSkinList"), 0);
    EXPECT_FALSE(Shown("PlayerSpecialSkinList/NextButton"));
}

TEST_F(ShopGridTests, TheBatGridStartsOnItsFirstPageAndItsButtonsTurnPages) {
    Tap("BatSkinTabButton");
    Settle();
    EXPECT_EQ(Page("BatSkinList"), 0);
    EXPECT_FALSE(Shown("BatSkinList/BackButton"));
    EXPECT_TRUE(Shown("BatSkinList/NextButton"));

    ASSERT_TRUE(Tap("BatSkinList/NextButton"));
    Settle();
    EXPECT_EQ(Page("BatSkinList"), 1);
    // With two pages the second is also the last, so its position is 1.
    EXPECT_NEAR(Position("BatSkinList"), 1.0f, 0.01f);
    EXPECT_FALSE(Shown("BatSkinList/NextButton"));
    EXPECT_TRUE(Shown("BatSkinList/BackButton"));
    // The second page's items are the ones a tap now reaches.
    EXPECT_TRUE(Tap("BatSkinList/ScrollView/Content/Page1/Item9"));
    // Items on the hidden page are not meant to take taps; choosing bat 9 shows that page 1 is
    // really under the finger.
    EXPECT_EQ(Controller().SelectedItemId(), 9);

    ASSERT_TRUE(Tap("BatSkinList/BackButton"));
    Settle();
    EXPECT_EQ(Page("BatSkinList"), 0);
    EXPECT_NEAR(Position("BatSkinList"), 0.0f, 0.01f);
    EXPECT_TRUE(Shown("BatSkinList/NextButton"));
    EXPECT_FALSE(Shown("BatSkinList/BackButton"));
}

TEST_F(ShopGridTests, AGridComesBackOnItsFirstPageWheneverItIsShown) {
    Tap("PlayerSkinList/NextButton");
    Settle();
    ASSERT_EQ(Page("PlayerSkinList"), 1);
    // Switching tabs hides the skin grid while it is on page 1, and showing it again must bring
    // back page 0 and its scroll position.
    Tap("BatSkinTabButton");
    Tap("PlayerSkinTabButton");
    Settle();
    EXPECT_EQ(Page("PlayerSkinList"), 0);
    EXPECT_NEAR(Position("PlayerSkinList"), 0.0f, 0.01f);
}

TEST_F(ShopGridTests, ASwipeOfAtLeastOneTwentyFifthOfTheScreenWidthTurnsThePage) {
    // For a screen 540 wide this is 21.6 pixels. The swipe of 20.6 below falls short and springs
    // back, while 22.1 turns the page.
    const float threshold = ScreenWidth / 25.0f;
    Swipe("PlayerSkinList", -(threshold - 1));
    EXPECT_EQ(Page("PlayerSkinList"), 0);
    EXPECT_NEAR(Position("PlayerSkinList"), 0.0f, 0.01f);

    // A finger moving left brings the next page.
    Swipe("PlayerSkinList", -(threshold + 0.5f));
    EXPECT_EQ(Page("PlayerSkinList"), 1);
    EXPECT_NEAR(Position("PlayerSkinList"), 1.0f, 0.01f);

    Swipe("PlayerSkinList", threshold - 1);
    EXPECT_EQ(Page("PlayerSkinList"), 1);
    // Three thresholds, or 64.8 pixels, still move back by a single page.
    Swipe("PlayerSkinList", 3 * threshold);
    EXPECT_EQ(Page("PlayerSkinList"), 0);
    EXPECT_NEAR(Position("PlayerSkinList"), 0.0f, 0.01f);
    // Swiping over the items chose none of them.
    EXPECT_EQ(Controller().SelectedItemId(), 1);
    EXPECT_EQ(Data().PlayerData.SelectedSkin, 1);
}

// The first shop's view still switches grids for a layout that binds its tabs to it.
TEST_F(ShopGridTests, TheOlderPanelViewOnlySwitchesTheGridAndTheBuyButton) {
    // Binds the older view to the same containers and button as the current panel, so its effects
    // can be read through the same widget paths.
    auto& old = Panel().Object().AddBehaviour<UI::ShopPanelView>();
    old.PlayerSkinListContainer = Panel().PlayerSkinListContainer;
    old.BatSkinListContainer = Panel().BatSkinListContainer;
    old.PlayerSpecialSkinListContainer = Panel().PlayerSpecialSkinListContainer;
    old.PlayerSkinTabButton = Panel().PlayerSkinTabButton;
    old.BuyButton = Panel().BuyButton;
    auto& oldTab = Panel().PlayerSkinTabButton->AddBehaviour<UI::Old::TabButtonView>();
    oldTab.BottomBorderImage = Platform::Ref<Platform::UiImage>(
        Widget("PlayerSkinTabButton/BottomBorder").GetBehaviour<Platform::UiImage>());

    // Calls the handler directly instead of tapping the tab, so that the current panel's own
    // response does not mix with the older view's.
    old.OnPlayerSpecialSkinTabButtonClicked();
    EXPECT_TRUE(Shown("PlayerSpecialSkinList"));
    EXPECT_FALSE(Shown("BuyButton"));
    EXPECT_TRUE(Shown("PlayerSkinTabButton/BottomBorder"));
    old.OnBatSkinTabButtonClicked();
    EXPECT_FALSE(Shown("PlayerSpecialSkinList"));
    EXPECT_TRUE(Shown("BatSkinList"));
    // The buy button returns with the bat grid, after the special characters had hidden it.
    EXPECT_TRUE(Shown("BuyButton"));
}

}  // namespace
}  // namespace Crashyard::Testing
