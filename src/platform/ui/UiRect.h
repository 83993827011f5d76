#pragma once

#include "platform/Behaviour.h"
#include "platform/InputState.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiTransform.h"

namespace Platform {

class UiCanvas;

// Where a widget sits: its rectangle in its own coordinates and the map from them to screen
// pixels.
struct UiPlacement {
    UiBox box;
    UiTransform toScreen;
};

// The rectangle of a UI widget, laid out inside the rectangle of its nearest ancestor that has
// one (up to the canvas), in canvas units of the portrait reference resolution.
//
// The model is the usual one of anchors, pivot, anchored position and size delta. Coordinates
// run right and DOWN, like the screen: anchor (0, 0) is the parent's top-left corner and (1, 1)
// its bottom-right one.
//   - The anchors mark a region of the parent (min == max: a point). The widget's size is that
//     region's size plus the size delta.
//   - The pivot (0..1 over the widget) is the point that the anchored position places: it sits at
//     the anchor region's point picked by the pivot, offset by the anchored position.
//   - The anchored position is the object's local position (x, y), so the scene's move tweens move
//     widgets in canvas units. The object's local scale and its rotation about z scale and turn the
//     widget and its children about the pivot. Reparent widgets with keepWorldTransform = false:
//     their "world" position means nothing to the layout.
// An object under the canvas without a UiRect passes its parent's rectangle on unchanged.
class UiRect : public Behaviour {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
    void SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 delta);

    // Anchors, pivot and position in one go: a fixed-size widget pinned to one point of its parent.
    void Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
    // Fills the parent, inset by the given margins.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The widget's size in canvas units, before its scale.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Changes the size keeping the anchors: the size delta takes up the difference.
    void SetSize(float width, float height);
    void SetWidth(float width);
    void SetHeight(float height);

    // A clipping widget hides what of its descendants lies outside it, and they cannot be hit
    // there (the viewport of a scroll view).
    bool ClipsChildren() const { return clipsChildren_; }
    void SetClipsChildren(bool clips);

    // --- geometry, computed afresh from the tree on every call
    UiPlacement Placement() const;
    // The rectangle in its own coordinates: the origin is the pivot.
    UiBox LocalBox() const { return Placement().box; }
    UiTransform LocalToScreen() const { return Placement().toScreen; }
    // The smallest screen-aligned box, in pixels, that holds the widget.
    UiBox ScreenBox() const;
    Vec2 ScreenCenter() const;
    bool ContainsScreenPoint(Vec2 pixel) const;
    Vec2 ScreenToLocal(Vec2 pixel) const;
    // The pivot in screen pixels; setting it moves the anchored position to match.
    Vec2 ScreenPosition() const;
    void SetScreenPosition(Vec2 pixel);

    // The nearest ancestor's rectangle (the canvas at the top); null above the canvas.
    UiRect* ParentRect() const;
    UiCanvas* Canvas() const;

    // One step down the tree: this widget placed inside its parent's placement.
    virtual UiPlacement PlaceIn(const UiPlacement& parent) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    bool clipsChildren_ = false;
};

}  // namespace Platform
