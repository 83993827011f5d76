#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiRect.h"

namespace Platform {

// What a scroll view does with content pushed past one of its ends.
enum class UiScrollMovement {
    Unrestricted,  // leaves it there
    Elastic,       // lets it go past and springs it back over Elasticity seconds
    Clamped,       // never lets it past
};

// A horizontal scroll view: content wider than its viewport, moved sideways by dragging or by
// setting its normalised position (0 with the content's left edge at the viewport's left edge, 1
// with the right edges together). The viewport is the scroll view's own rectangle unless told
// otherwise; make it clip its children so content outside it is neither drawn nor tapped.
//
// With Elastic movement a position set past an end stays readable (for example 1.05) until the
// spring, which runs in LateUpdate on unscaled time, has brought it back; paging code that steps
// the position until it passes an end relies on that. With Clamped movement it never leaves 0..1.
class UiScrollView : public Behaviour, public UiDragHandler {
public:
    UiRect* Content() const { return content_.Get(); }
    void SetContent(UiRect* content) { content_ = content; }
    UiRect* Viewport() const;
    void SetViewport(UiRect* viewport) { viewport_ = viewport; }

    UiScrollMovement Movement() const { return movement_; }
    void SetMovement(UiScrollMovement movement) { movement_ = movement; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds; }
    bool Draggable() const { return draggable_; }
    void SetDraggable(bool draggable) { draggable_ = draggable; }

    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    // The content's left edge relative to the viewport's left edge, in the viewport's units
    // (canvas units): 0 at the left end, negative as the content scrolls right.
    float ContentPosition() const;
    float ContentWidth() const { return Measure().contentWidth; }
    float ViewportWidth() const { return Measure().viewWidth; }
    bool IsDragging() const { return dragging_; }

    bool WantsDrag() const override { return draggable_ && IsActiveAndEnabled(); }
    void OnBeginDrag(const UiPointerEvent& event) override;
    void OnDrag(const UiPointerEvent& event) override;
    void OnEndDrag(const UiPointerEvent& event) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Span {
        float contentLeft = 0.0f;  // relative to the viewport's left edge
        float contentWidth = 0.0f;
        float viewWidth = 0.0f;
        bool valid = false;
    };
    Span Measure() const;
    // How far the content must move to lie within the ends again (0 when it does).
    static float OffsetIntoBounds(const Span& span, float contentLeft);
    void MoveContentBy(float viewportUnits);

    Ref<UiRect> content_;
    Ref<UiRect> viewport_;
    UiScrollMovement movement_ = UiScrollMovement::Elastic;
    float elasticity_ = 0.1f;
    bool draggable_ = true;
    bool dragging_ = false;
    float dragStartContentLeft_ = 0.0f;
    float velocity_ = 0.0f;
};

}  // namespace Platform
