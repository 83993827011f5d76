/*
 * Checks where widgets land: how the canvas scales to a screen, how anchors, pivot, scale and
 * rotation place a rectangle, and how a grid arranges its children. Two units are in play: sizes
 * and anchored positions are in canvas units, while screen boxes and screen positions are in
 * pixels, and the canvas scale factor links them. Expected values are worked out by hand for a
 * 1080 by 1920 reference, with y growing downwards. The half-size screen of 540 by 960 is used to
 * tell the two units apart, since at scale 1 they look the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/ui/UiGridLayout.h"
#include "platform/ui/UiText.h"

using Platform::UiBox;
using Platform::UiCanvas;
using Platform::UiRect;
using Platform::UiScaleMode;
using Platform::Vec2;

namespace {

// Compares each side separately without stopping, so a failure shows which sides are off, and the
// label tells which case it came from.
void ExpectBox(const UiBox& actual, const UiBox& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

}  // namespace

TEST(UiCanvas, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        UiScaleMode mode;
        float scale;
        Vec2 canvasSize;
    };
    const std::vector<Case> cases = {
        {1080, 1920, UiScaleMode::Shrink, 1.0f, {1080, 1920}},
        {540, 960, UiScaleMode::Shrink, 0.5f, {1080, 1920}},
        {1080, 2400, UiScaleMode::Shrink, 1.0f, {1080, 2400}},  // taller phone: more height
        {1440, 1920, UiScaleMode::Shrink, 1.0f, {1440, 1920}},  // tablet: more width
        {1440, 1920, UiScaleMode::MatchWidth, 4.0f / 3.0f, {1080, 1440}},
        {1080, 2400, UiScaleMode::MatchHeight, 1.25f, {864, 1920}},
    };
    UiTestScene scene;
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        // One scene serves the cases, so mode and size are both set before anything is read.
        scene.canvas.SetScaleMode(c.mode);
        scene.canvas.SetScreenSize(c.width, c.height);
        EXPECT_FLOAT_EQ(scene.canvas.ScaleFactor(), c.scale) << what;
        EXPECT_NEAR(scene.canvas.CanvasSize().x, c.canvasSize.x, 0.01f) << what;
        EXPECT_NEAR(scene.canvas.CanvasSize().y, c.canvasSize.y, 0.01f) << what;
        // The screen box is in pixels, so it equals the screen whatever the scale.
        ExpectBox(scene.canvas.ScreenBox(),
                  {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}, what);
    }
}

TEST(UiCanvas, RefusesAnEmptyScreenAndKeepsTheLastSize) {
    UiTestScene scene(540, 960);
    // The capture has to exist before the refused call, or the error would not be counted.
    Platform::LogCapture log;
    scene.canvas.SetScreenSize(0, 960);
    EXPECT_EQ(scene.canvas.ScreenWidth(), 540);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(UiRect, AnchorsAndPivotPlaceWidgetsTheSameOnEveryScreenSize) {
    // A rectangle's size is the span between its anchors plus the size delta, so with both anchors
    // on one point the delta is the size itself. The anchored position then shifts the pivot from
    // the anchor.
    struct Case {
        std::string name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        UiBox atReference;  // pixels on a 1080 × 1920 screen
    };
    // For the bottom centre case the anchor is at (540, 1920) and the pivot 200 above it, at (540,
    // 1720). The pivot is the middle of the lower edge, so the box starts at 540 - 300 = 240 and
    // 1720 - 180 = 1540.
    const std::vector<Case> cases = {
        // A start button at the bottom centre, 200 above the edge.
        {"bottom centre",
         {0.5f, 1},
         {0.5f, 1},
         {0.5f, 1},
         {0, -200},
         {600, 180},
         {240, 1540, 600, 180}},
        // A coin counter in the top-right corner, its pivot on its own top-right corner.
        {"top right", {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {300, 100}, {740, 40, 300, 100}},
        // A panel filling the screen inside 50-unit margins.
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}, {50, 50, 980, 1820}},
        // The top tenth of the screen, full width, 20 down.
        {"top band", {0, 0}, {1, 0.1f}, {0.5f, 0}, {0, 20}, {0, 0}, {0, 20, 1080, 192}},
    };
    // Both screens have the same shape, so the canvas is 1080 by 1920 on each and the expected
    // pixels differ by the factor alone.
    for (const auto& [width, height, factor] :
         std::vector<std::tuple<int, int, float>>{{1080, 1920, 1.0f}, {540, 960, 0.5f}}) {
        UiTestScene scene(width, height);
        for (const Case& c : cases) {
            // Built without the scene's Widget helper, which would pin the rectangle to the
            // top-left corner.
            auto& rect = scene.engine.CreateObject(c.name, &scene.root).AddBehaviour<UiRect>();
            rect.SetAnchors(c.anchorMin, c.anchorMax);
            rect.SetPivot(c.pivot);
            rect.SetAnchoredPosition(c.position);
            rect.SetSizeDelta(c.sizeDelta);
            const UiBox& r = c.atReference;
            ExpectBox(rect.ScreenBox(),
                      {r.x * factor, r.y * factor, r.width * factor, r.height * factor},
                      c.name + " at " + std::to_string(width));
            EXPECT_NEAR(rect.Width(), r.width, 0.01f) << c.name;  // canvas units do not change
        }
    }
}

TEST(UiRect, ScaleAndRotationTurnAWidgetAndItsChildrenAboutThePivot) {
    UiTestScene scene;
    auto& ring = scene.Widget("Ring", nullptr, 400, 400, 200, 200);
    ring.GetBehaviour<UiRect>()->SetPivot({0.5f, 0.5f});
    // The position says where the pivot lies. With the pivot moved to the centre, 500 replaces 400
    // to keep the ring between 400 and 600.
    ring.GetBehaviour<UiRect>()->SetAnchoredPosition({500, 500});  // centred on (500, 500)
    auto& mark = scene.Widget("Mark", &ring, 0, 0, 50, 50);        // the ring's top-left corner

    // Halving about the centre leaves 100 units around 500, so the ring starts at 450. The child
    // keeps to its corner and shrinks from 50 to 25.
    ring.SetLocalScale({0.5f, 0.5f, 1});
    ExpectBox(ring.GetBehaviour<UiRect>()->ScreenBox(), {450, 450, 100, 100}, "scaled ring");
    ExpectBox(mark.GetBehaviour<UiRect>()->ScreenBox(), {450, 450, 25, 25}, "its child");

    // A quarter turn counter-clockwise carries the top-left corner to the bottom-left.
    ring.SetLocalScale({1, 1, 1});
    // Measured from the centre with y downwards, the turn takes (x, y) to (y, -x). The child's
    // -100 to -50 on both axes becomes -100 to -50 across and 50 to 100 down, hence 400 and 550.
    ring.SetLocalEulerAngles({0, 0, 90});
    ExpectBox(mark.GetBehaviour<UiRect>()->ScreenBox(), {400, 550, 50, 50}, "turned child");
}

TEST(UiRect, SizeHelpersKeepTheAnchorsAndScreenPositionMovesInPixels) {
    UiTestScene scene(540, 960);
    auto& content = scene.engine.CreateObject("Content", &scene.root).AddBehaviour<UiRect>();
    content.SetAnchors({0, 0.25f}, {1, 0.75f});  // stretched across the canvas
    content.SetSizeDelta({0, 0});
    // The anchors already span 1080 units, so a width of 2180 must be stored as a size delta of
    // 1100. The height stays half the canvas, 960.
    content.SetWidth(content.Width() + 2 * 550);  // widened by two pages
    EXPECT_FLOAT_EQ(content.Width(), 2180);
    EXPECT_FLOAT_EQ(content.SizeDelta().x, 1100);
    EXPECT_FLOAT_EQ(content.Height(), 960);
    EXPECT_EQ(content.AnchorMax(), (Vec2{1, 0.75f}));

    // A slide of 68 screen pixels is 136 canvas units on a half-size screen.
    const Vec2 before = content.ScreenPosition();
    content.SetScreenPosition({before.x, before.y + 68});
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 136);
    EXPECT_FLOAT_EQ(content.ScreenPosition().y, before.y + 68);
}

TEST(UiGridLayout, LaysShownChildrenOutRowByRow) {
    UiTestScene scene;
    auto& page = scene.Widget("Page", nullptr, 0, 0, 1000, 700);
    auto& grid = page.AddBehaviour<Platform::UiGridLayout>();
    grid.SetCellSize({300, 320});
    grid.SetSpacing({20, 30});
    grid.SetPadding({10, 5});
    grid.SetConstraint(Platform::UiGridConstraint::FixedColumnCount, 3);
    std::vector<UiRect*> items;
    items.reserve(7);
    for (int i = 0; i < 7; ++i) {
        // The items get no size of their own; arranging gives them the cell size.
        items.push_back(&scene.engine.CreateObject("Item", &page).AddBehaviour<UiRect>());
    }
    page.Child(1).SetActive(false);  // hidden items leave no hole
    grid.Arrange();

    EXPECT_EQ(items[0]->AnchoredPosition(), (Vec2{10, 5}));
    // With item 1 hidden, item 2 takes the second column: 10 + 300 + 20 = 330. Item 3 then ends
    // the row, so item 4 opens the next one at 5 + 320 + 30 = 355.
    EXPECT_EQ(items[2]->AnchoredPosition(), (Vec2{330, 5}));
    EXPECT_EQ(items[4]->AnchoredPosition(), (Vec2{10, 355}));
    EXPECT_EQ(items[4]->Size(), (Vec2{300, 320}));
    // Six shown items in three columns need two rows. The padding is counted once per axis, before
    // the cells.
    EXPECT_EQ(grid.RequiredSize(), (Vec2{10 + 3 * 300 + 2 * 20, 5 + 2 * 320 + 30}));
}
