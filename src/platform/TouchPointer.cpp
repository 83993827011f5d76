/*
 * Turns finger and mouse events into the pointer fields and press list of an InputState. All
 * fingers add a press, but only the one held in pointerFinger_ moves or releases the pointer; the
 * mouse bypasses that field.
 */
#include "platform/TouchPointer.h"

namespace Platform {

void TouchPointer::FingerDown(std::int64_t finger, Vec2 position, double when, InputState& input) {
    if (!pointerFinger_) {
        pointerFinger_ = finger;
        input.pointerPressed = true;
        input.pointerHeld = true;
    }
    input.AddPress(when, true, position);
    FingerMoved(finger, position, input);
}

void TouchPointer::FingerMoved(std::int64_t finger, Vec2 position, InputState& input) {
    if (pointerFinger_ == finger) {
        input.pointerPosition = position;
    }
}

void TouchPointer::FingerUp(std::int64_t finger, Vec2 position, InputState& input) {
    if (pointerFinger_ != finger) {
        return;
    }
    input.pointerPosition = position;
    input.pointerReleased = true;
    input.pointerHeld = false;
    // The next finger to go down becomes the pointer; one already resting on the screen is not
    // promoted.
    pointerFinger_.reset();
}

void TouchPointer::MouseDown(Vec2 position, double when, InputState& input) {
    input.pointerPosition = position;
    input.pointerPressed = true;
    input.pointerHeld = true;
    input.AddPress(when, true, position);
}

void TouchPointer::MouseUp(Vec2 position, InputState& input) {
    input.pointerPosition = position;
    input.pointerReleased = true;
    input.pointerHeld = false;
}

}  // namespace Platform
