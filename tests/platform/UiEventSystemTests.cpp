/*
 * Builds small scenes of overlapping rectangles, sends pointer events into them directly or
 * through the engine's input, and compares the names of the widgets hit, the clicks counted or the
 * tints shown. Hit tests are expected to answer for the scene as it stands at the call, with no
 * frame in between, while the looks a button takes from the groups above it are read after
 * StepFixed has run a frame. Counters and journals are declared before the scene or engine whose
 * handlers hold references to them, so they outlive those handlers. Many rectangles are placed so
 * that one change alone decides which of two widgets answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiPointerEvents.h"

using Platform::SceneObject;
using Platform::UiButton;
using Platform::UiSelectionState;
using Platform::Vec2;

namespace {

// Turns a miss into the word "nothing", so that hits and misses are compared as plain strings and
// a null result is not dereferenced. No widget in a test should carry that name, or a hit on it
// would read as a miss.
std::string NameAt(const Platform::UiEventSystem& events, Vec2 pixel) {
    SceneObject* hit = events.HitTest(pixel);
    return hit != nullptr ? hit->Name() : "nothing";
}

std::string NameAt(UiTestScene& scene, Vec2 pixel) {
    return NameAt(scene.events, pixel);
}

// A canvas of its own with a full-screen curtain on it, drawn at the given sort order.
Platform::UiCanvas& AddCurtainCanvas(Platform::Engine& engine, const std::string& name,
                                     SceneObject* parent, int order) {
    SceneObject& object = engine.CreateObject(name, parent);
    auto& canvas = object.AddBehaviour<Platform::UiCanvas>();
    canvas.SetScreenSize(1080, 1920);
    canvas.SetSortOrder(order);
    // The image sits on the canvas object itself, so a hit on the curtain reports the name given
    // to the canvas.
    object.AddBehaviour<Platform::UiImage>();
    return canvas;
}

UiButton& AddButton(UiTestScene& scene, const std::string& name, SceneObject* parent, float x,
                    float y, int& clicks) {
    SceneObject& object = scene.Panel(name, parent, x, y, 400, 200);
    auto& button = object.AddBehaviour<UiButton>();
    // The handler keeps a reference to the caller's counter, not a copy, so the counter must live
    // as long as the button can still be clicked.
    button.OnClick.Subscribe([&clicks] { ++clicks; });
    return button;
}

// Reads the engine's input in its own Update, as game code polling the input does.
struct InputProbe : Platform::Behaviour {
    // Must be set before the first frame runs, because Update writes through it without a null
    // check.
    std::vector<bool>* pressedSeen = nullptr;
    void Update() override {
        const auto& input = GetEngine().Input();
        // Records one entry per Update, true only when both flags are set in the same frame; the
        // vector's length therefore also tells how many frames ran.
        pressedSeen->push_back(input.pointerPressed && input.anyKeyDown);
    }
};

}  // namespace

TEST(UiHitTest, FindsTheTopMostShownRaycastTarget) {
    UiTestScene scene;
    scene.Panel("Back", nullptr, 0, 0, 1080, 1920);
    SceneObject& a = scene.Panel("A", nullptr, 100, 100, 400, 400);
    // Child positions count from the parent's corner: 100 + 50 puts this one at 150 to 250 on the
    // canvas, so (200, 200) falls on it and (120, 120) only on A and Back.
    scene.Panel("Child", &a, 50, 50, 100, 100);
    // Covers 300 to 700 and A covers 100 to 500, so (350, 350) lies on both and the answer shows
    // which one wins.
    SceneObject& b = scene.Panel("B", nullptr, 300, 300, 400, 400);

    EXPECT_EQ(NameAt(scene, {120, 120}), "A");
    EXPECT_EQ(NameAt(scene, {200, 200}), "Child");  // children draw over their parent
    EXPECT_EQ(NameAt(scene, {350, 350}), "B");      // later siblings draw over earlier ones
    EXPECT_EQ(NameAt(scene, {1000, 1800}), "Back");
    EXPECT_EQ(NameAt(scene, {1100, 100}), "nothing");  // off the screen

    b.SetActive(false);
    EXPECT_EQ(NameAt(scene, {350, 350}), "A");
    b.SetActive(true);
    b.GetBehaviour<Platform::UiImage>()->SetRaycastTarget(false);
    EXPECT_EQ(NameAt(scene, {350, 350}), "A");
    // The image is made a target again first, so the miss that follows can come only from the
    // canvas group.
    b.GetBehaviour<Platform::UiImage>()->SetRaycastTarget(true);
    b.AddBehaviour<Platform::UiCanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(NameAt(scene, {350, 350}), "A");
    // RaycastAll reports what lies beneath the top hit as well. B would not count here in any
    // case, since it starts at 300.
    EXPECT_EQ(scene.events.RaycastAll({200, 200}).size(), 3u);  // Child, A, Back
}

TEST(UiHitTest, ClipsToViewportsAndPrefersCanvasesSortedHigher) {
    UiTestScene scene(540, 960);
    SceneObject& viewport = scene.Panel("Viewport", nullptr, 0, 0, 500, 500);
    viewport.GetBehaviour<Platform::UiRect>()->SetClipsChildren(true);
    // Reaches from 400 to 700 across a viewport that ends at 500, so only its first 100 units can
    // be hit. Screen x 300 is canvas x 600: inside the item, but cut off by the viewport.
    scene.Panel("Item", &viewport, 400, 0, 300, 300);
    EXPECT_EQ(NameAt(scene, {225, 50}), "Item");     // canvas (450, 100) on a half-size screen
    EXPECT_EQ(NameAt(scene, {300, 50}), "nothing");  // the part outside the viewport

    SceneObject& overlayRoot = scene.engine.CreateObject("Overlay");
    auto& overlay = overlayRoot.AddBehaviour<Platform::UiCanvas>();
    overlay.SetScreenSize(540, 960);
    overlay.SetSortOrder(10);
    overlayRoot.AddBehaviour<Platform::UiImage>();  // a full-screen curtain
    // The scene's event system is told of this second canvas explicitly; the tests that make their
    // own UiEventSystem leave this call out and rely on it finding the canvases.
    scene.events.AddCanvas(overlay);
    EXPECT_EQ(NameAt(scene, {225, 50}), "Overlay");
    // The overlay still covers the whole screen and only its order changes, so the hit must fall
    // through to the scene's canvas now sorted above it.
    overlay.SetSortOrder(-10);
    EXPECT_EQ(NameAt(scene, {225, 50}), "Item");
}

TEST(UiButton, ClicksOnlyWhenThePointerGoesDownAndUpOnIt) {
    enum Kind { Down, Move, Up };
    struct Step {
        Kind kind;
        Vec2 at;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        bool interactable;
        int clicks;
    };
    // Lies on the button, which spans 100 to 500 across and 100 to 300 down; the other point lies
    // on the Elsewhere panel, which spans 600 to 1000 across.
    const Vec2 on{300, 200};
    const Vec2 off{800, 200};
    // A click needs the press and the release on the same button, and what happens between them
    // does not matter: leaving and coming back still counts. The disabled case also shows that
    // such a button keeps the tap to itself instead of letting it through to the one beneath.
    const std::vector<Case> cases = {
        {"tap", {{Down, on}, {Up, on}}, true, 1},
        {"released elsewhere", {{Down, on}, {Up, off}}, true, 0},
        {"pressed elsewhere", {{Down, off}, {Up, on}}, true, 0},
        {"left and came back", {{Down, on}, {Move, off}, {Move, on}, {Up, on}}, true, 1},
        {"disabled", {{Down, on}, {Up, on}}, false, 0},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        int underClicks = 0;
        UiTestScene scene;
        // Has the same rectangle as the button under test but is made first, so it is drawn
        // beneath and would count any tap that leaked through.
        AddButton(scene, "Under", nullptr, 100, 100, underClicks);
        AddButton(scene, "Button", nullptr, 100, 100, clicks).SetInteractable(c.interactable);
        scene.Panel("Elsewhere", nullptr, 600, 100, 400, 200);
        for (const Step& step : c.steps) {
            if (step.kind == Down) {
                scene.events.PointerDown(step.at);
            } else if (step.kind == Move) {
                scene.events.PointerMove(step.at);
            } else {
                scene.events.PointerUp(step.at);
            }
        }
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_EQ(underClicks, 0) << c.name << ": a button under it never hears the tap";
    }
}

TEST(UiButton, LooksPressedWhileHeldOverItAndDisabledWhileNotInteractable) {
    int clicks = 0;
    UiTestScene scene;
    SceneObject& panel = scene.Widget("Panel", nullptr, 0, 0, 1080, 1920);
    UiButton& button = AddButton(scene, "Button", &panel, 100, 100, clicks);
    auto& image = *button.GetBehaviour<Platform::UiImage>();
    // Taken as a copy, so the expected colours stay fixed while the button changes state.
    const Platform::UiColorTints tints = button.Tints();

    scene.events.PointerDown({300, 200});
    EXPECT_EQ(button.State(), UiSelectionState::Pressed);
    // The button shows its state through the image's tint, which is kept apart from the image's
    // own colour.
    EXPECT_EQ(image.Tint(), tints.pressed);
    EXPECT_EQ(image.Color(), Platform::ColorRgba::White());  // the game's colour is left alone
    scene.events.PointerMove({900, 900});
    EXPECT_EQ(button.State(), UiSelectionState::Normal);
    scene.events.PointerUp({900, 900});
    EXPECT_EQ(image.Tint(), tints.normal);

    auto& group = panel.AddBehaviour<Platform::UiCanvasGroup>();
    group.SetInteractable(false);
    // The group sits on the parent, so the button's state is read only after a frame has let it
    // pick up the change.
    scene.engine.StepFixed();
    EXPECT_EQ(button.State(), UiSelectionState::Disabled);
    EXPECT_EQ(image.Tint(), tints.disabled);
    scene.events.Tap({300, 200});
    EXPECT_EQ(clicks, 0);
    group.SetInteractable(true);
    // No frame runs between unlocking the group and this tap, so whether a click is allowed must
    // follow the group's present setting, not the look last shown.
    scene.events.Tap({300, 200});
    EXPECT_EQ(clicks, 1);
}

// The look is kept from frame to frame and shown again only when something above may have changed
// it; each change here must still show by the next frame.
TEST(UiButton, ShowsEveryChangeOfTheGroupsAboveItByTheNextFrame) {
    int clicks = 0;
    UiTestScene scene;
    SceneObject& panel = scene.Widget("Panel", nullptr, 0, 0, 1080, 1920);
    SceneObject& lockedPanel = scene.Widget("LockedPanel", nullptr, 0, 0, 1080, 1920);
    lockedPanel.AddBehaviour<Platform::UiCanvasGroup>().SetInteractable(false);
    UiButton& button = AddButton(scene, "Button", &panel, 100, 100, clicks);
    auto& image = *button.GetBehaviour<Platform::UiImage>();
    const Platform::UiColorTints tints = button.Tints();
    auto& group = panel.AddBehaviour<Platform::UiCanvasGroup>();
    // Runs one frame and returns the tint by value, so each expectation below covers exactly the
    // changes made since the one before it.
    const auto looksAfterAFrame = [&] {
        scene.engine.StepFixed();
        return image.Tint();
    };

    EXPECT_EQ(looksAfterAFrame(), tints.normal);
    group.SetInteractable(false);
    EXPECT_EQ(looksAfterAFrame(), tints.disabled);
    // A disabled group no longer counts, even though its own interactable flag is still false;
    // enabling it again brings the lock back without setting that flag anew.
    group.SetEnabled(false);
    EXPECT_EQ(looksAfterAFrame(), tints.normal);
    group.SetEnabled(true);
    EXPECT_EQ(looksAfterAFrame(), tints.disabled);
    // The lock goes away with the group that held it. The reference to the group must not be used
    // after this line.
    scene.engine.Destroy(group);
    EXPECT_EQ(looksAfterAFrame(), tints.normal);
    // Nothing on the button or on either group changes here, only the parent, so the button has to
    // look at the groups above its new place.
    button.Object().SetParent(&lockedPanel);
    EXPECT_EQ(looksAfterAFrame(), tints.disabled);
    button.Object().SetParent(&panel);
    // Puts a tint on the image that does not match the button's state; the next frame has to write
    // the normal one over it.
    image.SetTint(tints.pressed);  // another control on the same graphic
    EXPECT_EQ(looksAfterAFrame(), tints.normal);
}

TEST(UiPointerEvents, AnAreaSeesThePointerEnterAndLeaveOnceAcrossItsChildren) {
    std::vector<std::string> journal;
    UiTestScene scene;
    SceneObject& grid = scene.Panel("Grid", nullptr, 0, 0, 1000, 400);
    scene.Panel("Item1", &grid, 0, 0, 400, 400);
    scene.Panel("Item2", &grid, 500, 0, 400, 400);
    // The parent and both items write to one journal, which therefore records the order of events
    // between them as well as their number.
    for (SceneObject* object : {&grid, &grid.Child(0), &grid.Child(1)}) {
        auto& events = object->AddBehaviour<Platform::UiPointerEvents>();
        // Each handler captures its own copy of the name, because this local is gone when the loop
        // body ends, long before the pointer moves.
        const std::string name = object->Name();
        events.PointerEntered.Subscribe([&journal, name](auto&) { journal.push_back(name + "+"); });
        events.PointerExited.Subscribe([&journal, name](auto&) { journal.push_back(name + "-"); });
    }

    scene.events.PointerMove({100, 100});
    scene.events.PointerMove({200, 200});  // still on Item1: nothing new
    // Item1 ends at 400 and Item2 starts at 500, so the pointer jumps between siblings. The grid
    // must stay silent, since the pointer is over one of its children before and after.
    scene.events.PointerMove({600, 100});
    scene.events.PointerMove({950, 100});  // the grid's own gap between items
    // The grid is 400 high, so y 900 is outside it and only now does its exit arrive. On the way
    // in, the first move journals the child before the parent.
    scene.events.PointerMove({100, 900});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Item1+", "Grid+", "Item1-", "Item2+", "Item2-", "Grid-"}));
}

TEST(UiEventSystem, ReadsThePlayersInputEachFrame) {
    int clicks = 0;
    UiTestScene scene;
    AddButton(scene, "Button", nullptr, 100, 100, clicks);
    auto& input = scene.engine.Input();

    input.pointerPosition = {300, 200};
    // Pressed marks the frame in which the pointer goes down and held says that it is still down;
    // the press alone must not click.
    input.pointerPressed = input.pointerHeld = true;
    scene.engine.StepFixed();
    EXPECT_EQ(clicks, 0);
    input.pointerReleased = true;
    input.pointerHeld = false;
    scene.engine.StepFixed();
    EXPECT_EQ(clicks, 1);

    // A touch that went down and up between two frames is a tap too.
    input.pointerPressed = input.pointerReleased = true;
    scene.engine.StepFixed();
    EXPECT_EQ(clicks, 2);
    // The test does not clear the pressed and released flags itself, so this frame stays quiet
    // only if the last one used them up. Otherwise the same tap would click again.
    scene.engine.StepFixed();
    EXPECT_EQ(clicks, 2);
}

TEST(UiEventSystem, InjectedTapsActAtOnceAndShowInTheNextFramesInput) {
    std::vector<bool> pressedSeen;
    int clicks = 0;
    UiTestScene scene;
    AddButton(scene, "Button", nullptr, 100, 100, clicks);
    // The probe is wired up before the first frame, and its Update then runs once in each of the
    // two steps below.
    scene.engine.CreateObject("Game").AddBehaviour<InputProbe>().pressedSeen = &pressedSeen;

    // The click is counted inside this call, before any frame. The tap is also put into the
    // engine's input for code that polls it, and the event system must not take that echo for a
    // new tap.
    scene.events.Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    scene.engine.StepFixed();
    scene.engine.StepFixed();
    EXPECT_EQ(clicks, 1);  // not acted on a second time
    // The injected press is visible for exactly one frame: true in the first step, false in the
    // second.
    EXPECT_EQ(pressedSeen, (std::vector<bool>{true, false}));
}

TEST(UiEventSystem, TapsWidgetsByPathOnlyWhenAPlayerCould) {
    int clicks = 0;
    UiTestScene scene(540, 960);
    SceneObject& lobby = scene.Widget("Lobby", nullptr, 0, 0, 1080, 1920);
    SceneObject& menu = scene.Widget("MainMenu", &lobby, 0, 0, 1080, 1920);
    AddButton(scene, "StartButton", &menu, 340, 1500, clicks);
    // Captures the errors of the calls below, so the exact list at the end also proves that the
    // successful tap logged none.
    Platform::LogCapture log;

    EXPECT_TRUE(scene.events.TapWidget("Lobby/MainMenu/StartButton"));
    EXPECT_EQ(clicks, 1);

    // Covers y 1000 to 1900 over the full width, and the button spans 1500 to 1700, so no part of
    // the button is left free to tap.
    SceneObject& popup = scene.Panel("Popup", nullptr, 0, 1000, 1080, 900);
    EXPECT_FALSE(scene.events.TapWidget("Lobby/MainMenu/StartButton"));
    // The popup is hidden as well, so that the next refusal can only be due to the hidden menu. It
    // is the parent that is hidden here, not the button itself.
    popup.SetActive(false);
    menu.SetActive(false);
    EXPECT_FALSE(scene.events.TapWidget("Lobby/MainMenu/StartButton"));
    EXPECT_FALSE(scene.events.TapWidget("Lobby/Shop"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "UI: cannot tap \"StartButton\": \"Popup\" lies on top of it",
                                "UI: cannot tap \"StartButton\": it is hidden; show it first",
                                "UI: no widget at \"Lobby/Shop\""}));
}

TEST(UiEventSystem, AHandlerMayHideOrDestroyWhatWasTapped) {
    int clicks = 0;
    UiTestScene scene;
    SceneObject& popup = scene.Widget("Popup", nullptr, 0, 0, 1080, 1920);
    UiButton& close = AddButton(scene, "Close", &popup, 100, 100, clicks);
    // Runs after the counting handler that AddButton subscribed, and takes away the button whose
    // click is still being delivered.
    close.OnClick.Subscribe([&] {
        popup.SetActive(false);
        scene.engine.Destroy(popup);
    });
    scene.events.Tap({300, 200});
    scene.engine.StepFixed();
    // Lands where the button was. The count must stay at one, and the event system must not hold
    // on to the destroyed object as hovered.
    scene.events.Tap({300, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.events.Hovered(), nullptr);
}

// The pointer's answer is kept while nothing it depends on changes, so every way a widget can
// come under a pointer at rest, or leave it, must end it: each case starts with the pointer on
// "Below" and changes one thing.
TEST(UiPointerEvents, AStillPointerSeesWidgetsThatChangeUnderIt) {
    struct Case {
        const char* what;
        // Plain function pointers, which only lambdas without captures convert to; that is why the
        // scene and the panel are handed in as arguments.
        void (*change)(UiTestScene& scene, SceneObject& panel);
        const char* hovered;
        float panelAt = 600;  // the other panel's top-left corner, away from the pointer
    };
    const Case cases[] = {
        {"moved under it",
         [](UiTestScene&, SceneObject& panel) {
             // The panel is 100 wide and high, so at 150 it spans 150 to 250 and covers the
             // resting pointer at (200, 200).
             panel.SetLocalPosition({150, 150, 0});
         },
         "Panel"},
        {"its pivot moved under it",
         [](UiTestScene&, SceneObject& panel) {
             // The position marks where the pivot lies. A panel at 250 spans 250 to 350 and misses
             // the pointer; with the pivot at its far corner it spans 150 to 250 and covers it.
             panel.GetBehaviour<Platform::UiRect>()->SetPivot({1, 1});
         },
         "Panel", 250},
        {"turned over under it",
         [](UiTestScene&, SceneObject& panel) {
             // Mirrored about its pivot at 250, the panel flips from 250 to 350 over to 150 to
             // 250.
             panel.SetLocalScale({-1, -1, 1});
         },
         "Panel", 250},
        {"moved while hidden, then shown",
         [](UiTestScene&, SceneObject& panel) {
             panel.SetActive(false);
             panel.SetLocalPosition({150, 150, 0});
             panel.SetActive(true);
         },
         "Panel"},
        {"made a target under it",
         [](UiTestScene&, SceneObject& panel) {
             panel.SetLocalPosition({150, 150, 0});
             panel.GetBehaviour<Platform::UiImage>()->SetRaycastTarget(false);
             // Off and on again within one frame: the end state equals the one before, yet the
             // panel must be found at its new place.
             panel.GetBehaviour<Platform::UiImage>()->SetRaycastTarget(true);
         },
         "Panel"},
        {"a new one made under it",
         [](UiTestScene& scene, SceneObject&) { scene.Panel("New", nullptr, 150, 150, 100, 100); },
         "New"},
        {"the one below hidden",
         [](UiTestScene& scene, SceneObject&) { scene.root.Child(0).SetActive(false); }, "nothing"},
        {"the one below stops taking hits",
         [](UiTestScene& scene, SceneObject&) {
             scene.root.Child(0).GetBehaviour<Platform::UiImage>()->SetEnabled(false);
         },
         "nothing"},
        {"the one below shrunk",
         [](UiTestScene& scene, SceneObject&) {
             // Shrinks "Below" from 100 to 300 down to 100 to 150, which no longer reaches the
             // pointer at 200.
             scene.root.Child(0).GetBehaviour<Platform::UiRect>()->SetSizeDelta({50, 50});
         },
         "nothing"},
        {"the one below destroyed",
         [](UiTestScene& scene, SceneObject&) { scene.engine.Destroy(scene.root.Child(0)); },
         "nothing"},
    };
    for (const Case& tested : cases) {
        UiTestScene scene;
        scene.Panel("Below", nullptr, 100, 100, 200, 200);
        SceneObject& panel =
            scene.Panel("Panel", nullptr, tested.panelAt, tested.panelAt, 100, 100);
        scene.events.PointerMove({200, 200});
        // Lets a frame pass with the pointer at rest, so an answer already exists when the change
        // is made.
        scene.engine.StepFixed();
        ASSERT_EQ(scene.events.Hovered()->Name(), "Below");

        tested.change(scene, panel);
        // No pointer event is sent after the change; the frame by itself has to notice that what
        // lies under the pointer is different.
        scene.engine.StepFixed();
        SceneObject* hovered = scene.events.Hovered();
        EXPECT_EQ(hovered != nullptr ? hovered->Name() : "nothing", tested.hovered) << tested.what;
    }
}

// With no canvases named to it, the event system serves every shown canvas; the answer it keeps
// for a pointer at rest must follow an overlay that comes or goes in any way, however far above
// the canvas the change is made.
TEST(UiHitTest, EveryShownCanvasFollowsAnOverlayThatComesAndGoes) {
    struct Case {
        const char* what;
        void (*hide)(SceneObject& screen, Platform::UiCanvas& overlay);
        void (*show)(SceneObject& screen, Platform::UiCanvas& overlay);
    };
    const Case cases[] = {
        {"its screen hidden",
         [](SceneObject& screen, Platform::UiCanvas&) { screen.SetActive(false); },
         [](SceneObject& screen, Platform::UiCanvas&) { screen.SetActive(true); }},
        {"its canvas disabled",
         [](SceneObject&, Platform::UiCanvas& overlay) { overlay.SetEnabled(false); },
         [](SceneObject&, Platform::UiCanvas& overlay) { overlay.SetEnabled(true); }},
        {"sorted below",
         [](SceneObject&, Platform::UiCanvas& overlay) { overlay.SetSortOrder(-10); },
         [](SceneObject&, Platform::UiCanvas& overlay) { overlay.SetSortOrder(10); }},
        {"its screen's holder hidden",
         [](SceneObject& screen, Platform::UiCanvas&) { screen.Parent()->SetActive(false); },
         [](SceneObject& screen, Platform::UiCanvas&) { screen.Parent()->SetActive(true); }},
        {"moved under a hidden object and back",
         [](SceneObject& screen, Platform::UiCanvas& overlay) {
             SceneObject& away = screen.GetEngine().CreateObject("Away");
             // The new parent is already inactive when the overlay arrives, so the overlay becomes
             // hidden without its own active flag or that of its old screen changing.
             away.SetActive(false);
             overlay.Object().SetParent(&away);
         },
         [](SceneObject& screen, Platform::UiCanvas& overlay) {
             overlay.Object().SetParent(&screen);
         }},
    };
    for (const Case& tested : cases) {
        Platform::Engine engine;
        AddCurtainCanvas(engine, "Base", nullptr, 0);
        // Puts two plain objects above the overlay, Holder and then Screen, so that hiding can
        // happen one or two levels away from the canvas.
        SceneObject& screen = engine.CreateObject("Screen", &engine.CreateObject("Holder"));
        Platform::UiCanvas& overlay = AddCurtainCanvas(engine, "Overlay", &screen, 10);
        // Made without AddCanvas, which leaves it to serve the canvases it finds in the engine.
        auto& events = engine.CreateObject("EventSystem").AddBehaviour<Platform::UiEventSystem>();
        const auto hitName = [&events] { return NameAt(events, {500, 500}); };
        // Besides checking the start, this makes the event system work out an answer before
        // anything is hidden. No frame runs afterwards, so each later call must see the change by
        // itself.
        ASSERT_EQ(hitName(), "Overlay") << tested.what;
        tested.hide(screen, overlay);
        EXPECT_EQ(hitName(), "Base") << tested.what;
        tested.show(screen, overlay);
        EXPECT_EQ(hitName(), "Overlay") << tested.what;
    }
}

// An overlay made after the event system last answered sits below objects it has never looked
// at: whether it is made shown or shown later from far above, it takes the pointer at once.
TEST(UiHitTest, AnOverlayMadeLaterTakesThePointerWhenShown) {
    for (const bool madeHidden : {false, true}) {
        Platform::Engine engine;
        AddCurtainCanvas(engine, "Base", nullptr, 0);
        auto& events = engine.CreateObject("EventSystem").AddBehaviour<Platform::UiEventSystem>();
        const auto hitName = [&events] { return NameAt(events, {500, 500}); };
        // The first answer is given while no overlay exists, so the system may hold only what it
        // knew then.
        ASSERT_EQ(hitName(), "Base");
        SceneObject& holder = engine.CreateObject("Holder");
        holder.SetActive(!madeHidden);
        AddCurtainCanvas(engine, "Overlay", &engine.CreateObject("Screen", &holder), 10);
        EXPECT_EQ(hitName(), madeHidden ? "Base" : "Overlay") << "made hidden: " << madeHidden;
        // Changes nothing when the holder was shown from the start; in the hidden case it reveals
        // the overlay from two levels up.
        holder.SetActive(true);
        EXPECT_EQ(hitName(), "Overlay") << "made hidden: " << madeHidden;
    }
}

// The answer kept for a pointer at rest follows widgets that come, go or move in under the
// canvas, while objects coming and going outside every canvas leave it standing.
TEST(UiHitTest, APointerAtRestFollowsWidgetsComingAndGoingUnderItsCanvas) {
    UiTestScene scene(1080, 1920);
    scene.Panel("Back", nullptr, 0, 0, 1080, 1920);
    EXPECT_EQ(NameAt(scene, {100, 100}), "Back");

    SceneObject& elsewhere = scene.engine.CreateObject("Elsewhere");
    // Has a rectangle and an image like a real widget but no canvas above it, so it cannot be hit
    // until it is moved under one.
    elsewhere.AddBehaviour<Platform::UiRect>().Place({0, 0}, {0, 0}, {0, 0}, {500, 500});
    elsewhere.AddBehaviour<Platform::UiImage>();
    // Read after Elsewhere is complete, so the comparison covers only the making and reparenting
    // of Ball.
    const std::uint64_t before = scene.engine.LayoutVersion();
    scene.engine.CreateObject("Ball").SetParent(&elsewhere);
    EXPECT_EQ(scene.engine.LayoutVersion(), before) << "nothing of a canvas changed";

    SceneObject& added = scene.Panel("Added", nullptr, 0, 0, 500, 500);
    EXPECT_EQ(NameAt(scene, {100, 100}), "Added");
    // Leaves the canvas for an object outside it, which uncovers Back although the widget itself
    // still exists and is active.
    added.SetParent(&elsewhere, false);
    EXPECT_EQ(NameAt(scene, {100, 100}), "Back");
    // Brings a whole subtree in at once: Elsewhere becomes the last sibling and covers Back, and
    // its child Added is drawn over it in turn.
    elsewhere.SetParent(&scene.root, false);
    EXPECT_EQ(NameAt(scene, {100, 100}), "Added");
    // Takes effect without a frame, so the very next hit test must already fall to the parent. The
    // reference must not be used after this.
    scene.engine.DestroyImmediate(added);
    EXPECT_EQ(NameAt(scene, {100, 100}), "Elsewhere");
}
