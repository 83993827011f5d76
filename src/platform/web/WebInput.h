#pragma once

#include <emscripten/html5.h>

#include "platform/TouchPointer.h"

namespace Platform {
class Engine;
}

namespace Platform::Web {

// Puts the page's touches, mouse, keys and typing into the engine's input state, and its
// visibility into the pause hooks: a hidden or blurred page pauses the game like a window losing
// the focus, and saves. Events arrive between frames; each is stamped on the engine's unscaled
// clock by how long after the last frame's start it came.
class WebInput {
public:
    explicit WebInput(Engine& engine) : engine_(engine) {}

    // Listens on the page (the canvas for touches and the mouse, the window for keys and focus).
    void Install(const char* canvas);
    // CSS pixels to the canvas's pixels.
    void SetScale(float x, float y) {
        scaleX_ = x;
        scaleY_ = y;
    }
    // Where the engine's unscaled clock stands at the browser's moment `now` (seconds).
    void SetClock(double engineTime, double now) {
        clockAtFrame_ = engineTime;
        frameStart_ = now;
    }
    // Before the frame's steps: asks the page for its keyboard while a text field has the focus.
    void BeginFrame();
    // Whether the page came back since this was last asked: the loop's clock starts again.
    bool TakeResumed();
    bool OverlayShown() const { return overlayShown_; }

    // What the hidden text input took: typed text, or an editing key (a UiKey).
    static void Type(const char* text);
    static void PressEditingKey(int key);

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* input);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* input);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* input);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event,
                                void* input);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* input);
    void SetPaused(bool paused);
    double Now() const;
    bool TextFieldFocused() const;
    // Phones open their keyboard only for a focus given while the finger's own event runs, so a
    // touch that ends on a text field focuses the page's hidden input at once; the field takes
    // the focus itself in the next frame, and if it does not, that frame hides the keyboard.
    void OpenKeyboardForFieldAt(Vec2 position);

    Engine& engine_;
    TouchPointer fingers_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    double clockAtFrame_ = 0.0;
    double frameStart_ = 0.0;
    bool resumed_ = false;
    bool paused_ = false;
    bool overlayShown_ = false;
    bool textInputActive_ = false;
};

}  // namespace Platform::Web
