/*
 * Scrolls content sideways by moving its rectangle's anchored position. No scroll offset is
 * stored: Measure compares the two placements each time, and every change goes through
 * MoveContentBy as a step from the measured position. A drag sets the position from where it
 * began, while LateUpdate brings content that lies past an end back in once no drag is running.
 * The two share the dragging flag and the spring's velocity, which a new drag, a set position and
 * disabling all reset.
 */
#include "platform/ui/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Platform {

namespace {

// Content dragged past an end follows the finger less and less, up to the viewport's width.
float RubberBand(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // The result nears viewSize but does not pass it. With a viewport of 550, a stretch of 1000
    // gives 1 - 1 / (1 + 1), so the content moves 275.
    const float pulled =
        (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -pulled : pulled;
}

// A critically damped spring towards `target` (the usual game "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has passed the target from either side. It then stops there, so the
    // spring does not swing back and forth.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

constexpr float SettledDistance = 0.01f;  // canvas units

}  // namespace

UiRect* UiScrollView::Viewport() const {
    if (UiRect* viewport = viewport_.Get()) {
        return viewport;
    }
    return GetBehaviour<UiRect>();
}

// Maps the content's box into the viewport's coordinates, so scale or rotation between the two is
// accounted for. If a rectangle is absent or the viewport's transform cannot be inverted, all
// widths are 0 and valid is false.
UiScrollView::Span UiScrollView::Measure() const {
    const UiRect* viewport = Viewport();
    const UiRect* content = Content();
    if (viewport == nullptr || content == nullptr) {
        return {};
    }
    const UiPlacement view = viewport->Placement();
    const UiPlacement inner = content->Placement();
    if (!view.toScreen.IsInvertible()) {
        return {};
    }
    const UiBox contentBox = (view.toScreen.Inverse() * inner.toScreen).ApplyToBox(inner.box);
    return {contentBox.Left() - view.box.Left(), contentBox.width, view.box.width, true};
}

float UiScrollView::OffsetIntoBounds(const Span& span, float contentLeft) {
    const float hidden = span.contentWidth - span.viewWidth;
    if (hidden <= 0.0f) {
        return -contentLeft;  // nothing to scroll: the content rests at the left edge
    }
    // With content 500 wide in a view of 300, the left edge may lie from -200 to 0: at 50 the
    // answer is -50, at -230 it is 30.
    return std::clamp(contentLeft, -hidden, 0.0f) - contentLeft;
}

float UiScrollView::NormalizedPosition() const {
    const Span span = Measure();
    const float hidden = span.contentWidth - span.viewWidth;
    // Avoids dividing by almost nothing when the content barely exceeds the view or fits in it;
    // the answer is then one end or the other.
    if (hidden <= SettledDistance) {
        return span.contentLeft < 0.0f ? 1.0f : 0.0f;
    }
    return -span.contentLeft / hidden;
}

void UiScrollView::SetNormalizedPosition(float position) {
    const Span span = Measure();
    const float hidden = span.contentWidth - span.viewWidth;
    if (!span.valid || hidden <= SettledDistance) {
        return;
    }
    if (movement_ == UiScrollMovement::Clamped) {
        position = std::clamp(position, 0.0f, 1.0f);
    }
    velocity_ = 0.0f;
    // Position p puts the left edge at -p times the hidden width. With 200 hidden, 0.5 means -100;
    // from a current edge of -40 the content moves by -60.
    MoveContentBy(-position * hidden - span.contentLeft);
}

float UiScrollView::ContentPosition() const {
    return Measure().contentLeft;
}

void UiScrollView::MoveContentBy(float viewportUnits) {
    UiRect* content = Content();
    const UiRect* viewport = Viewport();
    if (content == nullptr || viewport == nullptr || viewportUnits == 0.0f) {
        return;
    }
    // The step goes from viewport units to pixels and then to the units of the content's parent,
    // in which its anchored position is measured. That parent need not be the viewport.
    const Vec2 onScreen = viewport->LocalToScreen().ApplyVector({viewportUnits, 0.0f});
    const UiRect* parent = content->ParentRect();
    const UiTransform parentToScreen =
        parent != nullptr ? parent->LocalToScreen() : UiTransform::Identity();
    const Vec2 inParent = parentToScreen.Inverse().ApplyVector(onScreen);
    const Vec2 position = content->AnchoredPosition();
    content->SetAnchoredPosition({position.x + inParent.x, position.y + inParent.y});
}

void UiScrollView::OnBeginDrag(const UiPointerEvent&) {
    dragging_ = true;
    velocity_ = 0.0f;
    dragStartContentLeft_ = ContentPosition();
}

void UiScrollView::OnDrag(const UiPointerEvent& event) {
    if (!dragging_) {
        return;
    }
    const UiRect* viewport = Viewport();
    if (viewport == nullptr) {
        return;
    }
    // Measured from the press and not added up from event deltas, so the rubber band is applied
    // once to the whole pull and the content follows the finger back exactly.
    const Vec2 moved{event.position.x - event.pressPosition.x,
                     event.position.y - event.pressPosition.y};
    const float along = viewport->LocalToScreen().Inverse().ApplyVector(moved).x;
    const Span span = Measure();
    float wanted = dragStartContentLeft_ + along;
    const float offset = OffsetIntoBounds(span, wanted);
    if (offset != 0.0f) {
        if (movement_ == UiScrollMovement::Clamped) {
            wanted += offset;
        } else if (movement_ == UiScrollMovement::Elastic) {
            // Adding the offset puts the content at its end; taking away the banded offset, which
            // has the same sign, lets it out again by less. In a view of 550, a wanted edge of
            // 1000 has an offset of -1000 and ends at 275.
            wanted += offset - RubberBand(offset, span.viewWidth);
        }
    }
    MoveContentBy(wanted - span.contentLeft);
}

void UiScrollView::OnEndDrag(const UiPointerEvent&) {
    dragging_ = false;
}

void UiScrollView::LateUpdate() {
    // During a drag the spring would pull against the finger.
    if (dragging_ || movement_ == UiScrollMovement::Unrestricted) {
        return;
    }
    const Span span = Measure();
    if (!span.valid) {
        return;
    }
    const float offset = OffsetIntoBounds(span, span.contentLeft);
    if (offset == 0.0f) {
        velocity_ = 0.0f;
        return;
    }
    const float target = span.contentLeft + offset;
    // Clamped movement keeps this value and so returns to the end in one frame.
    float next = target;
    if (movement_ == UiScrollMovement::Elastic) {
        const float dt = GetEngine().GetTime().unscaledDeltaTime;
        if (dt <= 0.0f) {
            return;
        }
        next = SmoothDamp(span.contentLeft, target, velocity_, elasticity_, dt);
        if (std::abs(next - target) < SettledDistance) {
            next = target;
            velocity_ = 0.0f;
        }
    }
    MoveContentBy(next - span.contentLeft);
}

void UiScrollView::OnDisable() {
    // Drag events that still arrive are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = 0.0f;
}

}  // namespace Platform
