/*
 * Turns an image's settings into a plain list of textured triangles. The rectangle's box is first
 * narrowed to the sprite's shape if asked, then covered whole, cut to a strip, or swept by a fan
 * around its centre. Positions and texture coordinates are cut by the same fractions, so a partial
 * fill uncovers the picture instead of squeezing it.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/Math.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {

// Two triangles sharing the diagonal from top left to bottom right, six vertices with no index
// list.
void AddQuad(const UiBox& box, const UiBox& uv, std::vector<UiVertex>& out) {
    const UiVertex topLeft{{box.Left(), box.Top()}, {uv.Left(), uv.Top()}};
    const UiVertex topRight{{box.Right(), box.Top()}, {uv.Right(), uv.Top()}};
    const UiVertex bottomRight{{box.Right(), box.Bottom()}, {uv.Right(), uv.Bottom()}};
    const UiVertex bottomLeft{{box.Left(), box.Bottom()}, {uv.Left(), uv.Bottom()}};
    out.insert(out.end(), {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft});
}

// Angles of the radial fill, in degrees measured with y down: growing angles turn clockwise on
// screen. 0 points right, 90 down.
float StartAngle(UiFillOrigin origin) {
    switch (origin) {
        case UiFillOrigin::Right:
            return 0.0f;
        case UiFillOrigin::Bottom:
            return 90.0f;
        case UiFillOrigin::Left:
            return 180.0f;
        case UiFillOrigin::Top:
            break;
    }
    return 270.0f;
}

// Where a ray from the centre at `degrees` leaves the square [-1, 1]².
Vec2 OnSquare(float degrees) {
    const float radians = degrees * DegToRad;
    const float x = std::cos(radians);
    const float y = std::sin(radians);
    // Dividing by the larger part puts that coordinate on an edge: 45 degrees gives (1, 1). Sine
    // and cosine are never both zero, so neither is the divisor.
    const float reach = std::max(std::abs(x), std::abs(y));
    return {x / reach, y / reach};
}

}  // namespace

void UiImage::SetFillAmount(float amount) {
    // The clamp keeps strips inside the box and the radial sweep within one turn.
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

UiBox UiImage::DrawBox() const {
    const UiRect* rect = Rect();
    if (rect == nullptr) {
        return {};
    }
    UiBox box = rect->LocalBox();
    if (!preserveAspect_ || !sprite_ || sprite_->RegionHeight() <= 0 || box.IsEmpty()) {
        return box;
    }
    const float aspect = sprite_->Aspect();
    const Vec2 pivot = rect->Pivot();
    // Only the side that is too long shrinks, and the pivot shares out the space left over: a 200
    // x 100 box with aspect 1 becomes 100 wide, and a pivot of 0.5 moves it right by 50.
    if (box.width / box.height > aspect) {
        const float width = box.height * aspect;
        box.x += (box.width - width) * pivot.x;
        box.width = width;
    } else {
        const float height = box.width / aspect;
        box.y += (box.height - height) * pivot.y;
        box.height = height;
    }
    return box;
}

std::vector<UiVertex> UiImage::Triangles() const {
    std::vector<UiVertex> triangles;
    const UiBox box = DrawBox();
    if (box.IsEmpty()) {
        return triangles;
    }
    if (type_ == UiImageType::Simple) {
        AddQuad(box, {0, 0, 1, 1}, triangles);
    } else if (fillAmount_ > 0.0f) {
        if (fillMethod_ == UiFillMethod::Radial360) {
            AddRadialFill(box, triangles);
        } else {
            AddLinearFill(box, triangles);
        }
    }
    return triangles;
}

void UiImage::AddLinearFill(const UiBox& box, std::vector<UiVertex>& out) const {
    const float f = fillAmount_;
    if (fillMethod_ == UiFillMethod::Horizontal) {
        const bool fromRight = fillOrigin_ == UiFillOrigin::Right;
        // A quarter filled from the right starts at 0.75 and spans 0.25, in the box and in the
        // texture alike. An origin other than Right fills from the left.
        const float from = fromRight ? 1.0f - f : 0.0f;
        AddQuad({box.x + box.width * from, box.y, box.width * f, box.height}, {from, 0, f, 1}, out);
        return;
    }
    const bool fromTop = fillOrigin_ == UiFillOrigin::Top;
    // An origin other than Top fills from the bottom.
    const float from = fromTop ? 0.0f : 1.0f - f;
    AddQuad({box.x, box.y + box.height * from, box.width, box.height * f}, {0, from, 1, f}, out);
}

void UiImage::AddRadialFill(const UiBox& box, std::vector<UiVertex>& out) const {
    const float start = StartAngle(fillOrigin_);
    const float sweep = 360.0f * fillAmount_ * (fillClockwise_ ? 1.0f : -1.0f);
    // The fan's rim: the start, every corner of the square passed on the way, the end.
    std::vector<Vec2> rim{OnSquare(start)};
    const float step = fillClockwise_ ? 90.0f : -90.0f;
    // The first corner strictly past the start in the direction of the sweep. From the top, 270,
    // it is 315 clockwise and 225 counter-clockwise.
    float corner = fillClockwise_ ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 135.0f
                                  : std::ceil((start + 45.0f) / 90.0f) * 90.0f - 135.0f;
    // Corners are needed because straight rim edges would cut them off. Half a turn clockwise from
    // 270 passes 315 and 405 and ends at 450, making three triangles. A corner exactly at the end
    // is left to the push below, so it is not added twice.
    while (std::abs(corner - start) < std::abs(sweep)) {
        rim.push_back(OnSquare(corner));
        corner += step;
    }
    rim.push_back(OnSquare(start + sweep));

    auto toVertex = [&](Vec2 square) {
        // Maps -1..1 to 0..1 and stretches it over the box, so 45 degrees meets the box's corner
        // even when the box is not square.
        const Vec2 uv{(square.x + 1.0f) * 0.5f, (square.y + 1.0f) * 0.5f};
        return UiVertex{{box.x + uv.x * box.width, box.y + uv.y * box.height}, uv};
    };
    const UiVertex centre = toVertex({0, 0});
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        out.insert(out.end(), {centre, toVertex(rim[i]), toVertex(rim[i + 1])});
    }
}

}  // namespace Platform
