#pragma once

#include <string>

#include "platform/Math.h"

namespace Platform {

// What the player did this frame, filled in by the backend (or a test) before the frame runs.
// The "went down" flags and the typed text last one frame.
struct InputState {
    bool anyKeyDown = false;       // a key or a touch went down this frame, anywhere
    Vec2 pointerPosition{};        // screen pixels, origin top left
    bool pointerHeld = false;      // the primary button or first finger is down
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    std::string typedText;         // UTF-8 typed this frame
    // Editing keys for the focused text field, each true in the frame it went down.
    bool backspacePressed = false;
    bool deletePressed = false;
    bool leftPressed = false;
    bool rightPressed = false;
    bool homePressed = false;
    bool endPressed = false;
    bool enterPressed = false;
    bool consoleKeyPressed = false;  // the backquote key opens the developer console

    void EndFrame() {
        anyKeyDown = false;
        pointerPressed = false;
        pointerReleased = false;
        typedText.clear();
        backspacePressed = false;
        deletePressed = false;
        leftPressed = false;
        rightPressed = false;
        homePressed = false;
        endPressed = false;
        enterPressed = false;
        consoleKeyPressed = false;
    }
};

}  // namespace Platform
