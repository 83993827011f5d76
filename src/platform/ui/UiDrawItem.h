#pragma once

#include "platform/Math.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiRect.h"

namespace Platform {

class UiGraphic;

// One graphic to draw this frame, as the canvas walk found it. Items come in draw order (tree
// order, later siblings on top). The graphic pointer is valid until the tree changes: walk again
// every frame rather than keeping items.
struct UiDrawItem {
    UiGraphic* graphic = nullptr;
    UiPlacement placement;  // the graphic's rectangle in its own coordinates, and the map to pixels
    UiBox clip;             // screen pixels; nothing outside is drawn or hit
    ColorRgba color;        // Color × Tint, with the alpha of every canvas group above
    bool raycastable = false;

    bool Hits(Vec2 pixel) const {
        return raycastable && clip.Contains(pixel) && placement.toScreen.IsInvertible() &&
               placement.box.Contains(placement.toScreen.Inverse().Apply(pixel));
    }
};

}  // namespace Platform
