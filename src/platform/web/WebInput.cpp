/*
 * Turns the browser's events into changes of the engine's InputState and of its pause state. The
 * callbacks get their WebInput through the user pointer and run between frames, so they depend on
 * the scale and clock that the frame loop last set. textInputActive_ records whether the page's
 * hidden text input is in use: it decides whether deletions come from the key events or from the
 * page script, and BeginFrame brings it in line with the engine's focus. The exported functions at
 * the end have no user pointer and reach the input through pageInput.
 */
#include "platform/web/WebInput.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string_view>

#include "platform/Engine.h"
#include "platform/InputState.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiTextInput.h"
#include "platform/web/BrowserFiles.h"
#include "platform/web/PageBridge.h"

namespace Platform::Web {

namespace {
// The one page's input, for the hidden text input's calls from the page script.
WebInput* pageInput = nullptr;

// Names are those of the browser's `key` value. Anything else gives none, printable characters
// included, since their text arrives through Type.
std::optional<UiKey> EditingKey(std::string_view key) {
    if (key == "Backspace") {
        return UiKey::Backspace;
    }
    if (key == "Delete") {
        return UiKey::Delete;
    }
    if (key == "ArrowLeft") {
        return UiKey::Left;
    }
    if (key == "ArrowRight") {
        return UiKey::Right;
    }
    if (key == "Home") {
        return UiKey::Home;
    }
    if (key == "End") {
        return UiKey::End;
    }
    if (key == "Enter") {
        return UiKey::Enter;
    }
    return std::nullopt;
}
}  // namespace

// The callbacks keep `this` as their user data, so the object must neither move nor go away while
// the page delivers events. Until this has run, Type and PressEditingKey drop what they are given.
void WebInput::Install(const char* canvas) {
    pageInput = this;
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, &WebInput::OnTouch);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, &WebInput::OnMouse);
    // On the window, not the canvas: a button pressed on the canvas and let go outside it must
    // still end the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebInput::OnMouse);
    emscripten_set_mousemove_callback(canvas, this, EM_TRUE, &WebInput::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
                                    &WebInput::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebInput::OnVisibility);
    // Not capturing: the page's own elements gaining and losing the focus (the hidden text input)
    // are no business of the game's; only the window's are.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 &WebInput::OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                  &WebInput::OnFocus);
}

// The engine's clock at the last frame plus the browser time since that frame began. With the
// clock at 42.5 and the frame begun at 10.000 s, an event at 10.006 s is stamped 42.506.
double WebInput::Now() const {
    return clockAtFrame_ + (emscripten_get_now() / 1000.0 - frameStart_);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    InputState& state = input.engine_.Input();
    const double when = input.Now();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The event also lists fingers that did not change. Without this test, a second finger
        // coming down would send the first one down again, and one finger lifting would lift the
        // others.
        if (touch.isChanged == EM_FALSE) {
            continue;
        }
        const Vec2 position{static_cast<float>(touch.targetX) * input.scaleX_,
                            static_cast<float>(touch.targetY) * input.scaleY_};
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            input.fingers_.FingerDown(touch.identifier, position, when, state);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            input.fingers_.FingerMoved(touch.identifier, position, state);
        } else {
            // A cancelled touch ends here too, so no finger stays down, but it opens no keyboard:
            // the browser took the touch away, the player did not finish a tap.
            input.fingers_.FingerUp(touch.identifier, position, state);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
                input.OpenKeyboardForFieldAt(position);
            }
        }
    }
    // Taken here: else the browser follows with mouse events of the same touch, scrolls or zooms.
    return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    InputState& state = input.engine_.Input();
    const Vec2 position{static_cast<float>(event->targetX) * input.scaleX_,
                        static_cast<float>(event->targetY) * input.scaleY_};
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        TouchPointer::MouseMoved(position, state);
        return EM_FALSE;
    }
    if (event->button != 0) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        TouchPointer::MouseDown(position, input.Now(), state);
    } else if (state.pointerHeld) {
        // The window also reports releases of presses that began outside the canvas; without a
        // held pointer there is nothing to end.
        TouchPointer::MouseUp(position, state);
    }
    return EM_TRUE;
}

EM_BOOL WebInput::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    InputState& state = input.engine_.Input();
    const std::string_view key = event->key;
    if (key == "F3") {
        // Only the first keydown flips the overlay; the repeats of a held key would make it
        // flicker.
        input.overlayShown_ =
            event->repeat == EM_FALSE ? !input.overlayShown_ : input.overlayShown_;
        return EM_TRUE;
    }
    // A held key repeats for the text field's editing keys, but swings once.
    if (event->repeat == EM_FALSE) {
        state.AddPress(input.Now());
        // Or-ed in, so another key before the next frame does not wipe the press out. `code` names
        // the key's place on the keyboard, whatever character the layout puts there.
        state.consoleKeyPressed |= std::string_view(event->code) == "Backquote";
    }
    if (input.textInputActive_) {
        // The hidden text input takes the text and deletions itself (crashyard_web_type and
        // crashyard_web_edit_key); only the keys that move the caret come from here.
        const std::optional<UiKey> editing = EditingKey(key);
        if (editing && *editing != UiKey::Backspace && *editing != UiKey::Delete) {
            state.PressKey(*editing);
        }
        // Left to the browser, or the hidden input would not receive the character.
        return EM_FALSE;
    }
    if (const std::optional<UiKey> editing = EditingKey(key)) {
        state.PressKey(*editing);
    }
    // Keys the game takes do not scroll the page or go back in its history.
    return EM_TRUE;
}

EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebInput*>(self)->SetPaused(event->hidden != EM_FALSE);
    return EM_FALSE;
}

EM_BOOL WebInput::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->SetPaused(type == EMSCRIPTEN_EVENT_BLUR);
    return EM_FALSE;
}

// Visibility and focus both report here, and leaving the page often triggers both. The comparison
// makes a blur followed by a hide pause and save once.
void WebInput::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    engine_.SetApplicationPaused(paused);
    if (paused) {
        // A page in the background may be closed at any moment without another frame.
        BrowserFiles::Shared().PersistChanges();
    } else {
        resumed_ = true;
    }
}

// Reading clears the mark, so a return is reported to one frame only; several returns between two
// frames count as one.
bool WebInput::TakeResumed() {
    const bool resumed = resumed_;
    resumed_ = false;
    return resumed;
}

bool WebInput::TextFieldFocused() const {
    const UiEventSystem* events = engine_.FindObjectOfType<UiEventSystem>();
    return events != nullptr && events->FocusedInput() != nullptr;
}

void WebInput::OpenKeyboardForFieldAt(Vec2 position) {
    const UiEventSystem* events = engine_.FindObjectOfType<UiEventSystem>();
    if (textInputActive_ || events == nullptr) {
        return;
    }
    // The object hit may be a child of the field, such as its text, so the search climbs through
    // the parents until one has a UiTextInput.
    for (const SceneObject* node = events->HitTest(position); node != nullptr;
         node = node->Parent()) {
        if (node->GetBehaviour<UiTextInput>() != nullptr) {
            // Set along with the page call, so that BeginFrame sends no second request once the
            // field has the focus.
            textInputActive_ = true;
            crashyard_page_text_input(1);
            return;
        }
    }
}

void WebInput::BeginFrame() {
    const bool active = TextFieldFocused();
    // The page is told of changes only, not of the state on each frame.
    if (active != textInputActive_) {
        textInputActive_ = active;
        crashyard_page_text_input(active ? 1 : 0);
    }
}

void WebInput::Type(const char* text) {
    if (pageInput != nullptr) {
        pageInput->engine_.Input().Type(text);
    }
}

// The number is cast to UiKey as it stands, so the page script must use the enum's own values;
// reordering UiKey means changing the script with it.
void WebInput::PressEditingKey(int key) {
    if (pageInput != nullptr) {
        pageInput->engine_.Input().PressKey(static_cast<UiKey>(key));
    }
}

}  // namespace Platform::Web

extern "C" {
// The page script calls this by name: extern "C" keeps the name plain, and EMSCRIPTEN_KEEPALIVE
// stops the linker from dropping a function that no C++ code calls.
EMSCRIPTEN_KEEPALIVE void crashyard_web_type(const char* text) {
    Platform::Web::WebInput::Type(text);
}
EMSCRIPTEN_KEEPALIVE void crashyard_web_edit_key(int key) {
    Platform::Web::WebInput::PressEditingKey(key);
}
}
