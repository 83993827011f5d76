#pragma once

#include "platform/InputState.h"
#include "platform/ui/UiBox.h"

namespace Platform {

// A 2D affine map (scale, rotation, translation) from a widget's own coordinates to its parent's
// or to screen pixels:  x' = a·x + c·y + tx,  y' = b·x + d·y + ty.
struct UiTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static constexpr UiTransform Identity() { return {}; }
    static constexpr UiTransform Translation(Vec2 offset) {
        return {1, 0, 0, 1, offset.x, offset.y};
    }
    static constexpr UiTransform Scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Positive degrees turn counter-clockwise on screen, as the scene's z rotation does; the UI's
    // y axis points down, hence the signs.
    static UiTransform Rotation(float degrees);

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A direction: the linear part only.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    constexpr float Determinant() const { return a * d - b * c; }
    constexpr bool IsInvertible() const {
        const float det = Determinant();
        return det > 1e-12f || det < -1e-12f;
    }
    // The inverse map; the identity when there is none (a widget scaled to zero).
    UiTransform Inverse() const;

    // (this * other).Apply(p) == this->Apply(other.Apply(p))
    constexpr UiTransform operator*(const UiTransform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    // The smallest axis-aligned box holding the mapped corners of `box`.
    UiBox ApplyToBox(const UiBox& box) const;
};

}  // namespace Platform
