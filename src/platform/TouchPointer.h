#pragma once

#include <cstdint>
#include <optional>

#include "platform/InputState.h"

namespace Platform {

// How a touch screen's fingers and a mouse become the input state, the same for every backend.
// The first finger down is the pointer until it lifts; other fingers tap (each a press at its
// own place) but move nothing. `when` is the moment on the engine's unscaled clock.
class TouchPointer {
public:
    void FingerDown(std::int64_t finger, Vec2 position, double when, InputState& input);
    void FingerMoved(std::int64_t finger, Vec2 position, InputState& input);
    void FingerUp(std::int64_t finger, Vec2 position, InputState& input);

    static void MouseDown(Vec2 position, double when, InputState& input);
    static void MouseUp(Vec2 position, InputState& input);
    static void MouseMoved(Vec2 position, InputState& input) { input.pointerPosition = position; }

private:
    std::optional<std::int64_t> pointerFinger_;
};

}  // namespace Platform
