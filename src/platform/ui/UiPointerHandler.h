#pragma once

#include "platform/InputState.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Platform {

class UiEventSystem;

// What a pointer event carries. Positions are screen pixels, origin top left.
struct UiPointerEvent {
    Vec2 position;
    Vec2 pressPosition;    // where the pointer went down (while it is held)
    Vec2 delta;            // movement since the last pointer event
    Ref<SceneObject> hit;  // the top-most widget under the pointer, if any
    Ref<UiEventSystem> system;
};

// The pointer events a behaviour on a UI object can take. The event system finds the top-most
// widget under the pointer and hands each event to the nearest object, from that widget up to its
// canvas, that has an active behaviour taking it:
//   - enter / exit go to every object on the way up that the pointer came onto or left, so a
//     panel sees the pointer enter once however many of its children it then crosses;
//   - down goes to the nearest taker of down (else of click); up goes to the object that took the
//     down, wherever the pointer is then; click follows when the pointer comes up over the
//     same object that took the down;
//   - a drag begins once a held pointer has moved past the drag threshold; it goes to the nearest
//     taker of drags and takes the press away from a different object (no click follows).
class UiPointerEnterHandler {
public:
    virtual ~UiPointerEnterHandler() = default;
    virtual void OnPointerEnter(const UiPointerEvent& event) = 0;
};

class UiPointerExitHandler {
public:
    virtual ~UiPointerExitHandler() = default;
    virtual void OnPointerExit(const UiPointerEvent& event) = 0;
};

class UiPointerDownHandler {
public:
    virtual ~UiPointerDownHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent& event) = 0;
};

class UiPointerUpHandler {
public:
    virtual ~UiPointerUpHandler() = default;
    virtual void OnPointerUp(const UiPointerEvent& event) = 0;
};

class UiPointerClickHandler {
public:
    virtual ~UiPointerClickHandler() = default;
    virtual void OnPointerClick(const UiPointerEvent& event) = 0;
};

class UiDragHandler {
public:
    virtual ~UiDragHandler() = default;
    // A taker that does not want drags now (a scroll view that is not draggable) lets them pass.
    virtual bool WantsDrag() const { return true; }
    virtual void OnBeginDrag(const UiPointerEvent& event) = 0;
    virtual void OnDrag(const UiPointerEvent& event) = 0;
    virtual void OnEndDrag(const UiPointerEvent& event) = 0;
};

}  // namespace Platform
