/*
 * Checks how a scroll view moves content wider than its viewport, by code, by paging and by
 * dragging. A shared fixture builds the viewport, its content and a clickable item. Tests then set
 * the normalised position or send pointer events, and read the content position, which runs from 0
 * down to minus the spare width. Springing back takes engine steps, so tests that wait for rest
 * step the engine many times before checking.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/Coroutine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"

using Platform::SceneObject;
using Platform::UiScrollMovement;
using Platform::UiScrollView;

namespace {

// A shop grid: a 1000-wide clipping viewport whose content is two pages of 1050, 1100 wider
// than the viewport, with an item button on the first page.
struct ShopGrid {
    // Must stay declared before the content: members are initialised in this order, and the
    // content is created as a child of the scroll view's object.
    UiScrollView& scroll;
    Platform::UiRect& content;
    int itemClicks = 0;

    // The default width leaves 2100 - 1000 = 1100 units of travel. A width below 1000 gives
    // content that has nowhere to scroll.
    ShopGrid(UiTestScene& scene, float contentWidth = 2100)
        : scroll(MakeViewport(scene).AddBehaviour<UiScrollView>()),
          content(*scene.Panel("Content", &scroll.Object(), 0, 0, contentWidth, 600)
                       .GetBehaviour<Platform::UiRect>()) {
        scroll.SetContent(&content);
        // The item is a child of the content and so moves with it. Its click handler holds this
        // fixture's address, so the fixture must stay in place while events are sent.
        scene.Panel("Item", &content.Object(), 100, 100, 300, 300)
            .AddBehaviour<Platform::UiButton>()
            .OnClick.Subscribe([this] { ++itemClicks; });
    }

    // Static because it runs in the initialiser list, before the fixture's own members exist.
    static SceneObject& MakeViewport(UiTestScene& scene) {
        SceneObject& viewport = scene.Widget("Grid", nullptr, 40, 500, 1000, 600);
        viewport.GetBehaviour<Platform::UiRect>()->SetClipsChildren(true);
        return viewport;
    }
};

// Steps the position each end of frame until it passes an end, as the shop's page buttons do.
struct Pager : Platform::Behaviour {
    int frames = 0;
    bool done = false;
    // Ends once a position above 1 can be read, so it needs an elastic view; a clamped one would
    // stay at 1 and keep it looping. The second condition stops a position that runs far past the
    // end at -1100. The scroll view must outlive the coroutine.
    Platform::Task PageRight(UiScrollView& scroll) {
        while (scroll.NormalizedPosition() <= 1.0f && scroll.ContentPosition() >= -5000.0f) {
            scroll.SetNormalizedPosition(scroll.NormalizedPosition() + 0.1f);
            ++frames;
            // The rest of the frame runs between two steps, so an overshoot has already sprung
            // back a little when the loop tests it. It must still read above 1 then.
            co_await Platform::EndOfFrame();
        }
        done = true;
    }
};

}  // namespace

TEST(UiScrollView, TheNormalisedPositionRunsBetweenTheContentsEnds) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        UiTestScene scene(width, height);
        ShopGrid grid(scene);
        EXPECT_FLOAT_EQ(grid.scroll.NormalizedPosition(), 0);
        grid.scroll.SetNormalizedPosition(0.5f);
        // Half of the 1100 units of travel, and the same on both screens because content positions
        // are in canvas units.
        EXPECT_NEAR(grid.scroll.ContentPosition(), -550, 0.01f);
        EXPECT_NEAR(grid.content.AnchoredPosition().x, -550, 0.01f);
        grid.scroll.SetNormalizedPosition(1);
        EXPECT_NEAR(grid.scroll.ContentPosition(), -1100, 0.01f);
        EXPECT_NEAR(grid.scroll.NormalizedPosition(), 1, 1e-5f);

        // The checks above ran with the default movement. Once clamped, a value outside 0 to 1 is
        // cut on setting, without an engine step.
        grid.scroll.SetMovement(UiScrollMovement::Clamped);
        grid.scroll.SetNormalizedPosition(1.5f);
        EXPECT_NEAR(grid.scroll.NormalizedPosition(), 1, 1e-5f);
        grid.scroll.SetNormalizedPosition(-0.2f);
        EXPECT_NEAR(grid.scroll.NormalizedPosition(), 0, 1e-5f);
    }
}

TEST(UiScrollView, AnElasticViewLetsAPositionPastAnEndBeReadThenSpringsBack) {
    UiTestScene scene;
    ShopGrid grid(scene);
    // This puts the content at -1155, 55 units past its end.
    grid.scroll.SetNormalizedPosition(1.05f);
    EXPECT_NEAR(grid.scroll.NormalizedPosition(), 1.05f, 1e-5f);
    scene.engine.StepFixed();
    // One step may bring the content only part of the way back. The pager relies on this to notice
    // that it has passed the end.
    EXPECT_GT(grid.scroll.NormalizedPosition(), 1.0f);
    EXPECT_LT(grid.scroll.NormalizedPosition(), 1.05f);
    for (int frame = 0; frame < 60; ++frame) {
        scene.engine.StepFixed();
    }
    // The comparison allows only float rounding, so the spring has to settle on the end and not
    // merely come near it.
    EXPECT_FLOAT_EQ(grid.scroll.ContentPosition(), -1100);

    // Paging by steps at the end of each frame therefore ends, and rests at the end.
    grid.scroll.SetNormalizedPosition(0);
    auto& pager = scene.engine.CreateObject("Pager").AddBehaviour<Pager>();
    pager.StartCoroutine(pager.PageRight(grid.scroll));
    // Paging takes at most 11 of these frames; the others leave time for the spring to finish.
    for (int frame = 0; frame < 80; ++frame) {
        scene.engine.StepFixed();
    }
    EXPECT_TRUE(pager.done);
    EXPECT_GE(pager.frames, 10);  // ten steps of 0.1, give or take rounding
    EXPECT_LE(pager.frames, 11);
    EXPECT_FLOAT_EQ(grid.scroll.ContentPosition(), -1100);
}

TEST(UiScrollView, DraggingMovesTheContentAndTakesThePressFromTheItem) {
    UiTestScene scene(540, 960);
    ShopGrid grid(scene);
    // The item's centre is at (40 + 250, 500 + 250) in canvas units, halved because pointer events
    // are in screen pixels.
    const Platform::Vec2 onItem{(40 + 250) / 2.0f, (500 + 250) / 2.0f};

    scene.events.PointerDown(onItem);
    scene.events.PointerMove({onItem.x - 100, onItem.y});
    scene.events.PointerMove({onItem.x - 150, onItem.y});
    scene.events.PointerUp({onItem.x - 150, onItem.y});
    EXPECT_NEAR(grid.scroll.ContentPosition(), -300, 0.01f);  // 150 pixels at half scale
    // The drag took over the press, so letting go does not count as a click on the item.
    EXPECT_EQ(grid.itemClicks, 0);

    // Past the left end the content follows the finger less, then springs back.
    grid.scroll.SetNormalizedPosition(0);
    scene.events.PointerDown(onItem);
    scene.events.PointerMove({onItem.x + 200, onItem.y});
    // Without resistance 200 pixels would move the content 400 units, so the result must lie
    // strictly between 0 and that.
    EXPECT_GT(grid.scroll.ContentPosition(), 0);
    EXPECT_LT(grid.scroll.ContentPosition(), 400);
    scene.events.PointerUp({onItem.x + 200, onItem.y});
    for (int frame = 0; frame < 60; ++frame) {
        scene.engine.StepFixed();
    }
    EXPECT_FLOAT_EQ(grid.scroll.ContentPosition(), 0);
}

TEST(UiScrollView, ANonDraggableViewLetsShakyTapsThrough) {
    UiTestScene scene;
    ShopGrid grid(scene);
    grid.scroll.SetDraggable(false);
    scene.events.PointerDown({290, 750});
    // The finger moves 30 units across and 10 down and is still on the item, which spans 140 to
    // 440 and 600 to 900, so the release clicks it.
    scene.events.PointerMove({320, 760});
    scene.events.PointerUp({320, 760});
    EXPECT_EQ(grid.itemClicks, 1);
    EXPECT_FLOAT_EQ(grid.scroll.ContentPosition(), 0);
}

TEST(UiScrollView, ContentNoWiderThanTheViewportDoesNotScroll) {
    UiTestScene scene;
    ShopGrid grid(scene, 800);
    // Content of 800 in a viewport of 1000 has no travel to take a share of, so the position reads
    // 0 whatever was set.
    grid.scroll.SetNormalizedPosition(0.7f);
    EXPECT_FLOAT_EQ(grid.scroll.NormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(grid.scroll.ContentPosition(), 0);
}
