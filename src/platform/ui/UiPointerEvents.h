#pragma once

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/ui/UiPointerHandler.h"

namespace Platform {

// Pointer events of a widget as plain events, for game code that only listens: a grid that
// watches the pointer enter and leave its area, an area that reacts to a press. Being a taker of
// down and click, it stops presses on its widget from reaching objects above it; drags pass on.
class UiPointerEvents : public Behaviour,
                        public UiPointerEnterHandler,
                        public UiPointerExitHandler,
                        public UiPointerDownHandler,
                        public UiPointerUpHandler,
                        public UiPointerClickHandler {
public:
    Event<const UiPointerEvent&> PointerEntered;
    Event<const UiPointerEvent&> PointerExited;
    Event<const UiPointerEvent&> PointerDown;
    Event<const UiPointerEvent&> PointerUp;
    Event<const UiPointerEvent&> Clicked;

    void OnPointerEnter(const UiPointerEvent& event) override { PointerEntered.Raise(event); }
    void OnPointerExit(const UiPointerEvent& event) override { PointerExited.Raise(event); }
    void OnPointerDown(const UiPointerEvent& event) override { PointerDown.Raise(event); }
    void OnPointerUp(const UiPointerEvent& event) override { PointerUp.Raise(event); }
    void OnPointerClick(const UiPointerEvent& event) override { Clicked.Raise(event); }
};

}  // namespace Platform
