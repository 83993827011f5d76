#pragma once

#include "platform/TouchPointer.h"

union SDL_Event;

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

// How the window's points and the touch screen's fractions become the drawable's pixels, which
// is what the game's screen positions are in.
struct PointerScale {
    float pointsToPixelsX = 1.0f;
    float pointsToPixelsY = 1.0f;
    float drawableWidth = 1.0f;
    float drawableHeight = 1.0f;
};

// What an event asks of the window itself, beside what it puts into the engine.
enum class WindowRequest { None, Close, ToggleOverlay, ResizeDrawable };

// Puts SDL's events into the engine's input state and pause hooks, fingers and the mouse as
// TouchPointer maps them. Touches also arrive as synthetic mouse events, which are ignored: they
// come from the fingers.
class SdlInputEvents {
public:
    // `when` is the event's moment on the engine's unscaled clock.
    WindowRequest Apply(const SDL_Event& event, const PointerScale& scale, double when,
                        Engine& engine);

private:
    TouchPointer fingers_;  // by SDL's finger ids
};

}  // namespace Platform::Sdl
