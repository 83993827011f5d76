#include "app/ShopLayout.h"

#include <string>

#include "app/UiLayout.h"
#include "app/art/ArtKit.h"
#include "app/art/ShopPictures.h"
#include "platform/Engine.h"
#include "platform/Template.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiScrollView.h"
#include "ui/ItemGroupView.h"
#include "ui/ItemView.h"
#include "ui/ScrollViewController.h"
#include "ui/ShopController.h"
#include "ui/ShopPanel.h"
#include "ui/TabButtonView.h"

namespace Crashyard {

using namespace Platform;
using namespace Layout;

namespace {

// A page is laid out in its own units, 550 wide like the content grows per page, and the whole
// scroll view is scaled up to span the screen.
constexpr Vec2 ItemCell{170, 170};
constexpr float ItemSpacing = 10;
constexpr Vec2 PageSize{550, 370};
constexpr float GridScale = 1.5f;
// The grid's card: the lower part of the screen, leaving the middle to the showcase character.
// Tabs and grids hang from the bottom bar, so a taller phone gives the extra room to the stand.
constexpr float GridTop = 1070;
constexpr float ReferenceHeight = 1920;
constexpr float GridHeight = PageSize.y * GridScale + 50;
constexpr float TabsFoot = GridTop;

constexpr ColorRgba BarColor = Art::Rgb(24, 30, 58);
constexpr ColorRgba TabBorderColor = Art::Rgb(255, 214, 64);
constexpr ColorRgba ItemCardColor = Art::Rgb(70, 84, 140);
constexpr ColorRgba LockShade{0.05f, 0.05f, 0.12f, 0.4f};
constexpr ColorRgba PageButtonColor = Art::Rgb(255, 214, 64, 0.95f);
constexpr ColorRgba SelectGreen = Art::Rgb(60, 186, 84);
constexpr ColorRgba BuyOrange = Art::Rgb(240, 140, 40);
constexpr ColorRgba AdBlue = Art::Rgb(60, 120, 220);

UiImage& Plate(SceneObject& object, ColorRgba color, SpritePtr sprite = nullptr) {
    auto& image = object.AddBehaviour<UiImage>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    return image;
}

// One item: its card takes the tap; frame, picture and lock lie over it and let taps through.
TemplatePtr ItemTemplate() {
    return MakeTemplate("ShopItem", [](SceneObject& root) {
        root.AddBehaviour<UiRect>().Place(TopLeft, TopLeft, {0, 0}, ItemCell);
        Plate(root, ItemCardColor, Art::ItemCardPicture());
        root.AddBehaviour<UiButton>();
        auto& view = root.AddBehaviour<UI::ItemView>();
        view.ItemImage = Ref<UiImage>(Picture(root, "ItemImage", nullptr, Middle, {0, 0},
                                              {ItemCell.x - 34, ItemCell.y - 34}));
        UiImage& outline = Picture(root, "OutlineImage", Art::ItemFramePicture(), Middle, {0, 0},
                                   ItemCell, UI::ItemView::NormalOutlineColor);
        outline.SetPreserveAspect(false);
        view.OutlineImage = Ref<UiImage>(outline);
        SceneObject& lock =
            Node(root, "DisableImage", Middle, {0, 0}, {ItemCell.x - 16, ItemCell.y - 16});
        UiImage& shade = Plate(lock, LockShade, Art::ItemCardPicture());
        shade.SetRaycastTarget(false);
        // In the corner, so the item stays recognisable under its lock.
        Picture(lock, "Padlock", Art::PadlockPicture(), Middle, {42, 42}, {72, 72});
        view.DisableImage = Ref<UiImage>(shade);
    });
}

// Six items in three columns and two rows.
TemplatePtr PageTemplate(const TemplatePtr& item) {
    return MakeTemplate("ShopPage", [item](SceneObject& root) {
        root.AddBehaviour<UiRect>().Place(TopLeft, TopLeft, {0, 0}, PageSize);
        auto& grid = root.AddBehaviour<UiGridLayout>();
        grid.SetCellSize(ItemCell);
        grid.SetSpacing({ItemSpacing, ItemSpacing});
        grid.SetPadding({ItemSpacing, ItemSpacing});
        grid.SetConstraint(UiGridConstraint::FixedColumnCount, 3);
        root.AddBehaviour<UI::ItemGroupView>().ItemViewTemplate = item;
    });
}

UiButton& PageButton(SceneObject& grid, const char* name, bool pointsRight) {
    const float x = pointsRight ? 468 : -468;
    UiButton& button = Button(grid, name, "", PageButtonColor, Middle, {x, 0}, {84, 200});
    Picture(button.Object(), "Arrow", Art::ArrowPicture(pointsRight), Middle, {0, 0}, {60, 90},
            Ink);
    return button;
}

// A grid: its card, a clipping scroll view with the pages side by side, and the page buttons.
SceneObject& BuildGrid(SceneObject& panel, const char* name, const TemplatePtr& page) {
    SceneObject& grid = Node(panel, name, Bottom, {0, GridTop + GridHeight / 2 - ReferenceHeight},
                             {1080, GridHeight});
    grid.SetActive(false);
    // The card takes the pointer over the gaps between items too, so a swipe anywhere pages.
    Plate(grid, CardColor);
    auto& controller = grid.AddBehaviour<UI::ScrollViewController>();
    controller.ItemGroupViewTemplate = page;

    SceneObject& viewport = Node(grid, "ScrollView", Middle, {0, 0}, PageSize);
    viewport.SetLocalScale({GridScale, GridScale, 1});
    viewport.GetBehaviour<UiRect>()->SetClipsChildren(true);
    auto& scroll = viewport.AddBehaviour<UiScrollView>();
    // Paging is the grid's own: a swipe turns a whole page, the content never follows the finger.
    scroll.SetDraggable(false);

    SceneObject& content = grid.GetEngine().CreateObject("Content", &viewport);
    auto& contentRect = content.AddBehaviour<UiRect>();
    // No width of its own: it grows by a page width for every page.
    contentRect.Place(TopLeft, TopLeft, {0, 0}, {0, PageSize.y});
    auto& pages = content.AddBehaviour<UiGridLayout>();
    pages.SetCellSize(PageSize);
    pages.SetConstraint(UiGridConstraint::FixedRowCount, 1);
    scroll.SetContent(&contentRect);
    controller.ContentObject = Ref<UiRect>(contentRect);

    UiButton& back = PageButton(grid, "BackButton", false);
    back.Object().SetActive(false);
    controller.BackButton = Ref<UiButton>(back);
    controller.NextButton = Ref<UiButton>(PageButton(grid, "NextButton", true));
    return grid;
}

// A tab standing on the grid's top edge. It is drawn a little smaller than its size, so the
// chosen tab's larger size still leaves a gap to its neighbours on a narrow screen.
SceneObject& BuildTab(SceneObject& panel, const char* name, const char* caption, float x,
                      bool chosen) {
    constexpr float TabScale = 0.92f;
    const Vec2 size = chosen ? UI::TabButtonView::ChosenSize : UI::TabButtonView::DefaultSize;
    SceneObject& tab = panel.GetEngine().CreateObject(name, &panel);
    tab.AddBehaviour<UiRect>().Place(Bottom, {0.5f, 1.0f}, {x, TabsFoot - ReferenceHeight}, size);
    tab.SetLocalScale({TabScale, TabScale, 1});
    Plate(tab, CardColor, Art::TabPicture());
    tab.AddBehaviour<UiButton>();
    auto& view = tab.AddBehaviour<UI::TabButtonView>();
    SceneObject& label = Stretched(tab, "Label");
    UiText& text = label.AddBehaviour<UiText>();
    text.SetText(caption);
    text.SetFontSize(60);
    text.SetAlignment(UiHorizontalAlign::Center, UiVerticalAlign::Middle);
    text.SetRaycastTarget(false);
    // A dark seam under a tab that is not chosen: it sits behind the grid.
    SceneObject& border = tab.GetEngine().CreateObject("BottomBorder", &tab);
    border.AddBehaviour<UiRect>().Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0},
                                        {UI::TabButtonView::DefaultSize.x, 16});
    UiImage& seam = Plate(border, TabBorderColor);
    seam.SetRaycastTarget(false);
    border.SetActive(!chosen);
    view.BottomBorderImage = Ref<UiImage>(seam);
    return tab;
}

void BuildTopBar(SceneObject& panelObject, UI::ShopPanel& panel) {
    SceneObject& bar = Node(panelObject, "TopBar", Top, {0, 95}, {1080, 190});
    Plate(bar, BarColor);
    panel.BackButton = Ref<UiButton>(
        Button(panelObject, "BackButton", "Back", Blue, TopLeft, {135, 95}, {230, 120}, 58));
    Label(panelObject, "Title", "SHOP", 76, Top, {-100, 95}, {300, 120}, Yellow);

    SceneObject& coins = Node(panelObject, "Coins", TopRight, {-290, 95}, {300, 110});
    Plate(coins, {0, 0, 0, 0.4f});
    Picture(coins, "Coin", Art::CoinPicture(), Middle, {-105, 0}, {72, 72});
    panel.CoinText = Ref<UiText>(
        ShowsPlayerData(Label(coins, "CoinText", "0", 62, Middle, {35, 0}, {200, 100})));
    panel.AddCoinButton = Ref<UiButton>(
        Button(panelObject, "AddCoinButton", "+", Green, TopRight, {-70, 95}, {110, 110}, 90));
}

void BuildActionButtons(SceneObject& panelObject, UI::ShopPanel& panel) {
    constexpr float BarTop = GridTop + GridHeight;
    SceneObject& bar = Node(panelObject, "BottomBar", Bottom, {0, -(ReferenceHeight - BarTop) / 2},
                            {1080, ReferenceHeight - BarTop});
    Plate(bar, BarColor);
    constexpr float Y = -125;
    constexpr Vec2 Size{470, 170};
    UiButton& watchAd =
        Button(panelObject, "WatchAdButton", "", AdBlue, Bottom, {-255, Y}, Size, 56);
    Picture(watchAd.Object(), "Video", Art::VideoPicture(), Middle, {-130, 0}, {130, 96});
    Label(watchAd.Object(), "Caption", "+50", 66, Middle, {60, 0}, {220, 120});
    Picture(watchAd.Object(), "Coin", Art::CoinPicture(), Middle, {175, 0}, {64, 64});
    panel.WatchAdButton = Ref<UiButton>(watchAd);

    UiButton& buy = Button(panelObject, "BuyButton", "", BuyOrange, Bottom, {255, Y}, Size, 56);
    Label(buy.Object(), "Caption", "BUY", 66, Middle, {-110, 0}, {200, 120});
    Picture(buy.Object(), "Coin", Art::CoinPicture(), Middle, {30, 0}, {64, 64});
    panel.PriceText =
        Ref<UiText>(Label(buy.Object(), "PriceText", "", 66, Middle, {140, 0}, {160, 120}));
    buy.Object().SetActive(false);
    panel.BuyButton = Ref<UiButton>(buy);

    panel.SelectButton = Ref<UiButton>(
        Button(panelObject, "SelectButton", "SELECT", SelectGreen, Bottom, {255, Y}, Size, 66));
}

}  // namespace

void BuildShopPanel(SceneObject& lobbyContainer) {
    Art::RegisterShopItemPictures(lobbyContainer.GetEngine().Assets());
    // No backdrop: the showcase character turns on its stand behind the panel.
    SceneObject& panelObject = Screen(lobbyContainer, "Shop", Clear);
    auto& panel = panelObject.AddBehaviour<UI::ShopPanel>();
    BuildTopBar(panelObject, panel);

    const TemplatePtr page = PageTemplate(ItemTemplate());
    panel.PlayerSkinListContainer =
        Ref<SceneObject>(BuildGrid(panelObject, "PlayerSkinList", page));
    panel.BatSkinListContainer = Ref<SceneObject>(BuildGrid(panelObject, "BatSkinList", page));
    panel.PlayerSpecialSkinListContainer =
        Ref<SceneObject>(BuildGrid(panelObject, "PlayerSpecialSkinList", page));
    panel.PlayerSkinListContainer->SetActive(true);

    panel.PlayerSkinTabButton =
        Ref<SceneObject>(BuildTab(panelObject, "PlayerSkinTabButton", "Skins", -345, true));
    panel.BatSkinTabButton =
        Ref<SceneObject>(BuildTab(panelObject, "BatSkinTabButton", "Bats", 0, false));
    panel.PlayerSpecialSkinTabButton = Ref<SceneObject>(
        BuildTab(panelObject, "PlayerSpecialSkinTabButton", "Special", 345, false));

    BuildActionButtons(panelObject, panel);

    auto& controller = lobbyContainer.AddBehaviour<UI::ShopController>();
    controller.View = Ref<UI::ShopPanel>(panel);
}

}  // namespace Crashyard
