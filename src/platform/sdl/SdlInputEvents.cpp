/*
 * Translates one SDL event at a time into changes on the engine: presses, editing keys, typed
 * text, pointer moves and the pause state. Apply picks the helper by event type, and positions are
 * converted to drawable pixels before TouchPointer gets them. What concerns the window itself is
 * not done here but returned as a WindowRequest for the caller to carry out.
 */
#include "platform/sdl/SdlInputEvents.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/TouchPointer.h"

namespace Platform::Sdl {

namespace {

// Keys are matched by keycode, so they follow the keyboard layout. Any other key gives nullopt,
// and ApplyKey then passes no editing key on.
std::optional<UiKey> EditingKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return UiKey::Backspace;
        case SDLK_DELETE:
            return UiKey::Delete;
        case SDLK_LEFT:
            return UiKey::Left;
        case SDLK_RIGHT:
            return UiKey::Right;
        case SDLK_HOME:
            return UiKey::Home;
        case SDLK_END:
            return UiKey::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return UiKey::Enter;
        default:
            return std::nullopt;
    }
}

// Each event sets the pause state outright instead of counting, so several in a row from one
// minimise still need only one event to resume.
WindowRequest ApplyWindowEvent(const SDL_WindowEvent& window, Engine& engine) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            engine.SetApplicationPaused(true);
            return WindowRequest::None;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            engine.SetApplicationPaused(false);
            return WindowRequest::None;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // The size in the event is not used: the caller asks SDL for the drawable's size in
            // pixels.
            return WindowRequest::ResizeDrawable;
        default:
            return WindowRequest::None;
    }
}

void ApplyMouseButton(const SDL_MouseButtonEvent& button, const PointerScale& scale, double when,
                      Engine& engine) {
    // Without the first test a tap would land twice, once from the finger and once from the mouse
    // made up for it.
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    // Mouse positions come in window points: with 540 points across 1080 pixels the scale is 2, so
    // x = 100 becomes 200.
    const Vec2 position{static_cast<float>(button.x) * scale.pointsToPixelsX,
                        static_cast<float>(button.y) * scale.pointsToPixelsY};
    if (button.type == SDL_MOUSEBUTTONDOWN) {
        TouchPointer::MouseDown(position, when, engine.Input());
    } else {
        TouchPointer::MouseUp(position, engine.Input());
    }
}

void ApplyFinger(const SDL_TouchFingerEvent& finger, const PointerScale& scale, double when,
                 Engine& engine, TouchPointer& fingers) {
    // Finger positions come as fractions of the window, so they are multiplied by the whole
    // drawable: 0.5 of 1080 pixels is 540.
    const Vec2 position{finger.x * scale.drawableWidth, finger.y * scale.drawableHeight};
    if (finger.type == SDL_FINGERDOWN) {
        fingers.FingerDown(finger.fingerId, position, when, engine.Input());
    } else if (finger.type == SDL_FINGERUP) {
        fingers.FingerUp(finger.fingerId, position, engine.Input());
    } else {
        fingers.FingerMoved(finger.fingerId, position, engine.Input());
    }
}

WindowRequest ApplyKey(const SDL_KeyboardEvent& key, double when, Engine& engine) {
    // Returning before AddPress keeps this key from counting as a press, and ignoring repeats
    // keeps the overlay from flickering while it is held.
    if (key.keysym.sym == SDLK_F3) {
        return key.repeat == 0 ? WindowRequest::ToggleOverlay : WindowRequest::None;
    }
    InputState& input = engine.Input();
    // A held key repeats for the text field's editing keys, but swings once.
    if (key.repeat == 0) {
        input.AddPress(when);
        // The scancode names the physical key, whatever character the layout puts on it. The |=
        // keeps a press already noted when another key follows.
        input.consoleKeyPressed |= key.keysym.scancode == SDL_SCANCODE_GRAVE;
    }
    if (const std::optional<UiKey> editing = EditingKey(key.keysym.sym)) {
        input.PressKey(*editing);
    }
    return WindowRequest::None;
}

}  // namespace

WindowRequest SdlInputEvents::Apply(const SDL_Event& event, const PointerScale& scale, double when,
                                    Engine& engine) {
    InputState& input = engine.Input();
    switch (event.type) {
        case SDL_QUIT:
            return WindowRequest::Close;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            engine.SetApplicationPaused(true);
            return WindowRequest::None;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetApplicationPaused(false);
            return WindowRequest::None;
        case SDL_WINDOWEVENT:
            return ApplyWindowEvent(event.window, engine);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            ApplyMouseButton(event.button, scale, when, engine);
            return WindowRequest::None;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                TouchPointer::MouseMoved(
                    {static_cast<float>(event.motion.x) * scale.pointsToPixelsX,
                     static_cast<float>(event.motion.y) * scale.pointsToPixelsY},
                    input);
            }
            return WindowRequest::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            ApplyFinger(event.tfinger, scale, when, engine, fingers_);
            return WindowRequest::None;
        case SDL_KEYDOWN:
            return ApplyKey(event.key, when, engine);
        case SDL_TEXTINPUT:
            // SDL sends this event only while text input is on, which
            // SdlWindow::SetTextInputActive switches.
            input.Type(event.text.text);
            return WindowRequest::None;
        default:
            return WindowRequest::None;
    }
}

}  // namespace Platform::Sdl
