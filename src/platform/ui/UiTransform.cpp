/*
 * Builds rotations, inverts maps and finds the bounds of a mapped box, all on the same six
 * coefficients.
 */
#include "platform/ui/UiTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/PortableMath.h"

namespace Platform {

UiTransform UiTransform::Rotation(float degrees) {
    const float radians = degrees * DegToRad;
    const float cosine = Cos(radians);
    const float sine = Sin(radians);
    // At 90 degrees this is about (0, -1, 1, 0), so (1, 0) maps to (0, -1), which is up on screen.
    return {cosine, -sine, sine, cosine, 0, 0};
}

UiTransform UiTransform::Inverse() const {
    if (!IsInvertible()) {
        return Identity();
    }
    const float inv = 1.0f / Determinant();
    const float ia = d * inv;
    const float ib = -b * inv;
    const float ic = -c * inv;
    const float id = a * inv;
    // The new offset is the old one put through the inverted linear part and negated: a scale of 2
    // with tx 10 gives 0.5 and -5, taking 16 back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

UiBox UiTransform::ApplyToBox(const UiBox& box) const {
    // All four are needed, since a rotation or a negative scale can make any corner the outermost.
    const Vec2 corners[] = {Apply({box.Left(), box.Top()}), Apply({box.Right(), box.Top()}),
                            Apply({box.Left(), box.Bottom()}), Apply({box.Right(), box.Bottom()})};
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (const Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return UiBox::FromEdges(left, top, right, bottom);
}

}  // namespace Platform
