#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace Platform {

// Editing keys a focused text input answers.
enum class UiKey { Backspace, Delete, Left, Right, Home, End, Enter };

// One step of typing, as it happened: a run of typed text (UTF-8), or an editing key.
struct TypingStep {
    std::string text;
    std::optional<UiKey> key;
    // Already given to the focused field (injected by a test or a scenario), not to be again.
    bool handled = false;
};

// A key or a touch that went down, with the moment it did: a swing is judged at that moment, not
// at whichever frame gets to it.
struct Press {
    double time = 0.0;  // on the engine's unscaled clock, seconds
    bool pointer = false;
    Vec2 position{};  // screen pixels, for a pointer
    // It landed on a widget: the UI acts on it and the game does not.
    bool takenByUi = false;
};

// What the player did this frame, filled in by the backend (or a test) before the frame runs.
// The "went down" flags, the presses and the typed text last one frame.
struct InputState {
    bool anyKeyDown = false;       // a key or a touch went down this frame, anywhere
    std::vector<Press> presses;    // every key or touch that went down this frame, in order
    Vec2 pointerPosition{};        // screen pixels, origin top left
    bool pointerHeld = false;      // the primary button or first finger is down
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    // This frame's typing for the focused text field, in the order it happened, so that quick
    // typing (two backspaces, then a letter, within one frame) loses and reorders nothing.
    std::vector<TypingStep> typing;
    bool consoleKeyPressed = false;  // the backquote key opens the developer console

    void Type(std::string_view utf8) {
        if (typing.empty() || typing.back().key || typing.back().handled) {
            typing.push_back({});
        }
        typing.back().text += utf8;
    }
    void PressKey(UiKey key) { typing.push_back({{}, key}); }
    void AddPress(double time, bool pointer = false, Vec2 position = {}) {
        presses.push_back({time, pointer, position, false});
        anyKeyDown = true;
    }

    void EndFrame() {
        anyKeyDown = false;
        presses.clear();
        pointerPressed = false;
        pointerReleased = false;
        typing.clear();
        consoleKeyPressed = false;
    }
};

}  // namespace Platform
