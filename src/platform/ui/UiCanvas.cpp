/*
 * Turns a canvas's object tree into draw items in draw order, and finds the graphics under a
 * screen pixel. A WalkState goes down the tree by value, so what an object changes reaches its
 * subtree but not its siblings. CollectDrawItems and Raycast use the forward walk, Visit;
 * TopmostHit uses the backward one, TopmostHitIn, and skips branches with the help of a sorted
 * list of addresses. Both walks have to keep the same rules for order, clipping and skipping, or
 * the pointer would hit something other than what is drawn on top.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/BehaviourCast.h"
#include "platform/Log.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGraphic.h"

namespace Platform {

namespace {

struct WalkState {
    UiPlacement placement;
    // In screen pixels, while placement.box is in the rectangle's own coordinates.
    UiBox clip;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// The caller has made sure that `object` and everything above it is shown; `rect` is the
// object's own rectangle, if it has one.
void Visit(const SceneObject& object, const UiRect* rect, WalkState state,
           std::vector<UiDrawItem>& items) {
    // An object without a UiRect leaves the placement alone, so its children are laid out in the
    // nearest rectangle above it.
    if (rect != nullptr) {
        state.placement = rect->PlaceIn(state.placement);
    }
    if (const auto* group = object.GetBehaviour<UiCanvasGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        // Alphas multiply: a group at 0.5 inside another at 0.5 leaves 0.25. The raycast flag can
        // only be switched off on the way down, so an inner group cannot turn hits back on.
        state.alpha *= group->Alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        auto* graphic = BehaviourCast<UiGraphic>(&object.BehaviourAt(i));
        if (graphic == nullptr || !graphic->Enabled() || graphic->IsDestroying()) {
            continue;
        }
        ColorRgba color = graphic->DrawColor();
        color.a *= state.alpha;
        items.push_back({graphic, state.placement, state.clip, color,
                         graphic->RaycastTarget() && state.blocksRaycasts});
    }
    // Narrowed only after the object's own graphics were listed: a clipping rectangle cuts its
    // children, not itself.
    if (rect != nullptr && rect->ClipsChildren()) {
        const UiBox onScreen = state.placement.toScreen.ApplyToBox(state.placement.box);
        state.clip = UiBox::Intersect(state.clip, onScreen);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (!child.ActiveSelf() || child.IsDestroying()) {
            continue;
        }
        const auto* childRect = child.GetBehaviour<UiRect>();
        if (BehaviourCast<const UiCanvas>(childRect) != nullptr) {
            continue;  // a nested canvas draws on its own
        }
        Visit(child, childRect, state, items);
    }
}

// Visit's walk backwards, from the top of the draw order down, stopping at the first graphic
// that takes the point. Below a part that blocks no raycasts, or outside a clip, nothing can.
template <class MayBeHit>
UiGraphic* TopmostHitIn(const SceneObject& object, const UiRect* rect, WalkState state, Vec2 pixel,
                        const MayBeHit& mayBeHit) {
    if (rect != nullptr) {
        state.placement = rect->PlaceIn(state.placement);
    }
    if (const auto* group = object.GetBehaviour<UiCanvasGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
    // Nothing below can set the flag again, so the whole subtree is given up here.
    if (!state.blocksRaycasts) {
        return nullptr;
    }
    // Children are tested against the narrowed clip, the object's own graphics against the one it
    // was given, as in Visit.
    WalkState below = state;
    if (rect != nullptr && rect->ClipsChildren()) {
        const UiBox onScreen = state.placement.toScreen.ApplyToBox(state.placement.box);
        below.clip = UiBox::Intersect(state.clip, onScreen);
    }
    // The last child is drawn on top, so it is asked first. The test `i-- > 0` compares before it
    // decrements: the index runs from the count minus one down to 0, and the unsigned counter
    // cannot wrap inside the loop.
    for (std::size_t i = object.ChildCount(); below.clip.Contains(pixel) && i-- > 0;) {
        const SceneObject& child = object.Child(i);
        if (!child.ActiveSelf() || child.IsDestroying() || !mayBeHit(child)) {
            continue;
        }
        const auto* childRect = child.GetBehaviour<UiRect>();
        if (BehaviourCast<const UiCanvas>(childRect) != nullptr) {
            continue;
        }
        if (UiGraphic* hit = TopmostHitIn(child, childRect, below, pixel, mayBeHit)) {
            return hit;
        }
    }
    // The object's own graphics lie beneath its children, so their turn comes after them, the last
    // behaviour first.
    for (std::size_t i = object.BehaviourCount(); i-- > 0;) {
        auto* graphic = BehaviourCast<UiGraphic>(&object.BehaviourAt(i));
        if (graphic == nullptr || !graphic->Enabled() || graphic->IsDestroying()) {
            continue;
        }
        // The color stays empty because Hits does not read it. The raycast flag of the groups
        // needs no second look: the walk has already returned if it was off.
        const UiDrawItem item{graphic, state.placement, state.clip, {}, graphic->RaycastTarget()};
        if (item.Hits(pixel)) {
            return graphic;
        }
    }
    return nullptr;
}

bool HoldsRaycastTarget(const SceneObject& object) {
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        const auto* graphic = BehaviourCast<const UiGraphic>(&object.BehaviourAt(i));
        if (graphic != nullptr && graphic->RaycastTarget()) {
            return true;
        }
    }
    return false;
}

// Whatever may change without the trees changing (shown or hidden, enabled or not, being
// destroyed, a canvas below) is left to the walk to look at: only the targets decide. What is
// found is watched, so that its changes tell the event system to test the pointer again.
bool CollectMayBeHit(SceneObject& object, std::vector<const SceneObject*>& mayBeHit) {
    bool holds = HoldsRaycastTarget(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // The recursive call stands to the left of `||` so that it runs for every child. The other
        // way round, the first child that holds a target would keep its later siblings out of the
        // list.
        holds = CollectMayBeHit(object.Child(i), mayBeHit) || holds;
    }
    if (holds) {
        object.WatchLayout();
        mayBeHit.push_back(&object);
    }
    return holds;
}

}  // namespace

void UiCanvas::Awake() {
    // Shown for the first time, perhaps below objects the event system does not watch yet.
    GetEngine().ActivationChanged();
}

void UiCanvas::SetSortOrder(int order) {
    sortOrder_ = order;
    // Hit first or later, shown or not: the event system's canvases may be in a new order.
    GetEngine().ActivationChanged();
    GetEngine().LayoutChanged();
}

void UiCanvas::SetScreenSize(int width, int height) {
    // A zero size would make a scale factor of zero, by which CanvasSize and ScreenToCanvas
    // divide.
    if (width <= 0 || height <= 0) {
        Log::Error("UI: a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels cannot be laid out; the canvas keeps " + std::to_string(screenWidth_) +
                   " x " + std::to_string(screenHeight_));
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
    Object().ReportLayoutChange();
}

void UiCanvas::SetReferenceResolution(float width, float height) {
    // ScaleFactor divides by both numbers.
    if (width <= 0.0f || height <= 0.0f) {
        Log::Error("UI: the reference resolution must be positive; the canvas keeps its own");
        return;
    }
    reference_ = {width, height};
    Object().ReportLayoutChange();
}

float UiCanvas::ScaleFactor() const {
    // On a screen of 540 x 1200 with the reference 1080 x 1920, byWidth is 0.5 and byHeight 0.625.
    // Shrink takes 0.5, which makes the canvas 1080 x 2400 units: the reference fits, with room to
    // spare in height.
    const float byWidth = static_cast<float>(screenWidth_) / reference_.x;
    const float byHeight = static_cast<float>(screenHeight_) / reference_.y;
    switch (scaleMode_) {
        case UiScaleMode::MatchWidth:
            return byWidth;
        case UiScaleMode::MatchHeight:
            return byHeight;
        case UiScaleMode::Shrink:
            break;
    }
    return std::min(byWidth, byHeight);
}

Vec2 UiCanvas::CanvasSize() const {
    const float scale = ScaleFactor();
    return {static_cast<float>(screenWidth_) / scale, static_cast<float>(screenHeight_) / scale};
}

Vec2 UiCanvas::ScreenToCanvas(Vec2 pixel) const {
    const float scale = ScaleFactor();
    return {pixel.x / scale, pixel.y / scale};
}

Vec2 UiCanvas::CanvasToScreen(Vec2 point) const {
    const float scale = ScaleFactor();
    return {point.x * scale, point.y * scale};
}

const UiFontMetrics& UiCanvas::FontMetrics() const {
    // One fallback shared by every canvas that was given no metrics, made on the first call.
    static const UiFixedFontMetrics headless;
    return fontMetrics_ ? *fontMetrics_ : headless;
}

// The parent's placement is ignored: the box starts at the origin in canvas units, and the scaling
// alone maps it to pixels.
UiPlacement UiCanvas::PlaceIn(const UiPlacement&) const {
    const Vec2 size = CanvasSize();
    const float scale = ScaleFactor();
    return {{0, 0, size.x, size.y}, UiTransform::Scaling(scale, scale)};
}

void UiCanvas::CollectDrawItems(std::vector<UiDrawItem>& items) const {
    if (!IsActiveAndEnabled()) {
        return;
    }
    WalkState root;
    root.placement = PlaceIn({});
    root.clip = {0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    // The canvas's own rectangle is the root placement itself.
    Visit(Object(), nullptr, root, items);
}

UiGraphic* UiCanvas::TopmostHit(Vec2 pixel) const {
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    WalkState root;
    root.placement = PlaceIn({});
    root.clip = {0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    // Has to come before the walk, which asks MayBeHitBelow about each child and so needs the list
    // filled and sorted.
    FindWhereHitsCanBe();
    return TopmostHitIn(Object(), nullptr, root, pixel,
                        [this](const SceneObject& object) { return MayBeHitBelow(object); });
}

bool UiCanvas::MayBeHitBelow(const SceneObject& object) const {
    // The search must use the same ordering as the sort in FindWhereHitsCanBe. std::less orders
    // unrelated pointers consistently, which a plain `<` does not promise.
    return std::binary_search(mayBeHit_.begin(), mayBeHit_.end(), &object, std::less<>());
}

void UiCanvas::FindWhereHitsCanBe() const {
    const std::uint64_t shapeVersion = Object().ShapeVersion();
    const std::uint64_t targetsMade = UiGraphic::RaycastTargetsMade();
    // The list stands while the tree's shape and the count of targets made are both unchanged.
    // That count is not kept per canvas, so it may also move for a graphic elsewhere and cost one
    // needless walk.
    if (mayBeHitKnown_ && mayBeHitShapeVersion_ == shapeVersion &&
        mayBeHitTargetsMade_ == targetsMade) {
        return;
    }
    mayBeHit_.clear();
    CollectMayBeHit(Object(), mayBeHit_);
    std::sort(mayBeHit_.begin(), mayBeHit_.end(), std::less<>());
    // CollectMayBeHit watches only objects that lead to a target; the canvas's own object is
    // watched even when the tree holds none.
    Object().WatchLayout();
    mayBeHitShapeVersion_ = shapeVersion;
    mayBeHitTargetsMade_ = targetsMade;
    mayBeHitKnown_ = true;
}

std::vector<Ref<UiGraphic>> UiCanvas::Raycast(Vec2 pixel) const {
    std::vector<UiDrawItem> items;
    CollectDrawItems(items);
    std::vector<Ref<UiGraphic>> hits;
    // Items come bottom-most first, so reading them backwards gives the top-most hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->Hits(pixel)) {
            hits.emplace_back(it->graphic);
        }
    }
    return hits;
}

}  // namespace Platform
