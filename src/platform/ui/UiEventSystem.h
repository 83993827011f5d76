#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/InputState.h"
#include "platform/Ref.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiTextInput.h"

namespace Platform {

class UiCanvas;
class UiGraphic;

// Turns the pointer and the keyboard into UI events: pointer enter, exit, down, up, click and
// drags for the top-most widget under the pointer (see UiPointerHandler.h), typed text and
// editing keys for the focused text input.
//
// Each frame, before the game's behaviours, it reads the engine's InputState (pointer position in
// screen pixels, primary button held / pressed / released, typed text, backspace, enter). Tests
// and the scenario runner inject the same things through PointerDown, PointerUp, Tap, TapWidget,
// TypeText and PressKey: those act at once and are also written into the InputState, so game code
// that polls the input in the next frame sees them as it would see a player's; the event system
// does not act on them a second time.
//
// Top-most means last in draw order among the shown raycast-target graphics of its canvases
// (higher sort order first). Hidden objects are neither drawn nor hit.
class UiEventSystem : public Behaviour {
public:
    static constexpr int EventUpdateOrder = -1000;
    static constexpr float DefaultDragThreshold = 10.0f;  // pixels

    // The canvases it serves. With none added it serves every shown canvas.
    void AddCanvas(UiCanvas& canvas);
    void RemoveCanvas(UiCanvas& canvas);
    // Bottom-most first.
    std::vector<UiCanvas*> Canvases() const;

    // --- hit testing, screen pixels
    std::vector<Ref<UiGraphic>> RaycastAll(Vec2 pixel) const;  // top-most first
    SceneObject* HitTest(Vec2 pixel) const;                    // the top-most widget's object

    // --- pointer state
    Vec2 PointerPosition() const { return position_; }
    bool PointerHeld() const { return held_; }
    SceneObject* Hovered() const { return hovered_.Get(); }
    SceneObject* Pressed() const { return pressed_.Get(); }
    bool IsDragging() const { return dragging_; }
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // --- injection (tests, scenario runner)
    void PointerMove(Vec2 pixel);
    void PointerDown(Vec2 pixel);
    void PointerUp(Vec2 pixel);
    void Tap(Vec2 pixel);
    // Taps the centre of a widget, as a player would; refused with an error line when the widget
    // is hidden, has no rectangle, or something else lies on top of it there.
    bool TapWidget(SceneObject& widget);
    // The widget by its path of names below a canvas ("Lobby/MainMenu/StartButton").
    bool TapWidget(std::string_view path);
    void TypeText(std::string_view utf8);
    void PressKey(UiKey key);

    // --- keyboard focus: the text input that receives typed text (null: none). The window
    // backend shows the on-screen keyboard while there is one.
    UiTextInput* FocusedInput() const;
    void Focus(UiTextInput* input);

    int UpdateOrder() const override { return EventUpdateOrder; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void CollectCanvases(std::vector<UiCanvas*>& canvases) const;
    void CollectShownCanvases(std::vector<UiCanvas*>& shown) const;
    void MoveTo(Vec2 pixel);
    void Press();
    void Release();
    void UpdateHover();
    void Inject(const TypingStep& step);
    void SendTyping(const TypingStep& step);
    UiPointerEvent MakeEvent();

    // The canvases below one root of the trees, shown or not, as they stood at its shape version.
    struct RootCanvases {
        Ref<SceneObject> root;
        std::uint64_t shapeVersion = 0;
        std::vector<Ref<UiCanvas>> canvases;
    };
    void FindEveryCanvas() const;
    void FindCanvasesOf(SceneObject& root, std::vector<RootCanvases>& found) const;

    std::vector<Ref<UiCanvas>> canvases_;
    // Every canvas of the trees root by root, in tree order, as the engine's TreeVersion() last
    // found them: after balls and effects come and go from the pool, only the roots whose shape
    // changed are looked through again.
    mutable std::vector<RootCanvases> everyCanvas_;
    mutable std::vector<RootCanvases> everyCanvasBefore_;
    // The same canvases in one list: most roots (the city's blocks, balls, paths) hold none,
    // and the pointer's test every frame need not pass them.
    mutable std::vector<Ref<UiCanvas>> everyCanvasInOrder_;
    mutable std::uint64_t everyCanvasVersion_ = 0;
    mutable bool everyCanvasKnown_ = false;
    mutable std::vector<UiCanvas*> hitTestCanvases_;
    // What decides which canvases are shown, and in what order: while none of it changes, the
    // canvases are the ones found last and need not be gathered and sorted again.
    struct ShownCanvasesVersion {
        std::uint64_t activation = 0;
        std::uint64_t listed = 0;
        bool operator==(const ShownCanvasesVersion&) const = default;
    };
    ShownCanvasesVersion CurrentShownCanvasesVersion() const;
    std::uint64_t listedCanvasesVersion_ = 0;  // canvases added or removed by hand
    // The last hit test: the pointer rests where the last tap was for most of a match, and its
    // answer stands until the pixel, the canvases or the engine's LayoutVersion() change.
    struct LastHit {
        bool known = false;
        Vec2 pixel{};
        std::uint64_t layoutVersion = 0;
        ShownCanvasesVersion shownVersion;
        std::vector<UiCanvas*> canvases;
        Ref<SceneObject> hit;
    };
    mutable LastHit lastHit_;
    Vec2 position_{};
    Vec2 pressPosition_{};
    Vec2 delta_{};
    bool pointerKnown_ = false;  // no hovering before the pointer has shown up
    bool held_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    float dragThreshold_ = DefaultDragThreshold;
    Ref<SceneObject> hovered_;
    std::vector<Ref<SceneObject>> hoverChain_;  // the hovered object and its ancestors entered
    Ref<SceneObject> pressed_;
    Ref<SceneObject> dragged_;
    Ref<UiTextInput> focused_;
    // What injection wrote into this frame's InputState, so that reading it does not act twice.
    struct Injected {
        bool press = false;
        bool release = false;
    } injected_;
    int frameSystem_ = 0;
};

}  // namespace Platform
