#pragma once

#include <algorithm>

#include "platform/InputState.h"

namespace Platform {

// An axis-aligned rectangle: its top-left corner and its size. The UI measures y downwards, like
// the screen, so `y` is the top edge and `y + height` the bottom one.
struct UiBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const UiBox&) const = default;

    constexpr float Left() const { return x; }
    constexpr float Top() const { return y; }
    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

    // Edges count as inside, so a tap on the border of a button still reaches it.
    constexpr bool Contains(Vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }

    static constexpr UiBox FromEdges(float left, float top, float right, float bottom) {
        return {left, top, right - left, bottom - top};
    }

    // The overlap of two boxes; empty (zero size) when they do not meet.
    static constexpr UiBox Intersect(const UiBox& a, const UiBox& b) {
        const float left = std::max(a.Left(), b.Left());
        const float top = std::max(a.Top(), b.Top());
        const float right = std::min(a.Right(), b.Right());
        const float bottom = std::min(a.Bottom(), b.Bottom());
        return FromEdges(left, top, std::max(left, right), std::max(top, bottom));
    }
};

}  // namespace Platform
