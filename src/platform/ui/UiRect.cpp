/*
 * Works out where a widget lies by walking up to the canvas and then placing each rectangle inside
 * the one above it, down to the widget itself. Sizes, screen positions and hit tests all come from
 * that one result, and nothing is cached, so each query repeats the walk. The setters store plain
 * layout values or the object's local position. Setters that aim for a size or a screen position
 * first read the current placement, then turn the wanted value into a size delta or an anchored
 * position.
 */
#include "platform/ui/UiRect.h"

#include <vector>

#include "platform/BehaviourCast.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiCanvas.h"

namespace Platform {

Vec2 UiRect::AnchoredPosition() const {
    const Vec3 local = Object().LocalPosition();
    return {local.x, local.y};
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    const Vec3 local = Object().LocalPosition();
    // Keeps z, because PlaceIn reads only x and y from the local position.
    Object().SetLocalPosition({position.x, position.y, local.z});
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Object().ReportLayoutChange();
}

void UiRect::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    Object().ReportLayoutChange();
}

void UiRect::SetSizeDelta(Vec2 delta) {
    sizeDelta_ = delta;
    Object().ReportLayoutChange();
}

void UiRect::SetClipsChildren(bool clips) {
    clipsChildren_ = clips;
    Object().ReportLayoutChange();
}

void UiRect::Place(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetAnchoredPosition(position);
    SetSizeDelta(size);
}

void UiRect::Stretch(float left, float top, float right, float bottom) {
    SetAnchors({0, 0}, {1, 1});
    SetPivot({0.5f, 0.5f});
    SetSizeDelta({-(left + right), -(top + bottom)});
    // With the pivot in the middle, unequal margins shift the centre by half their difference. In
    // a parent 200 wide, margins of 30 left and 10 right give a width of 160 and a shift of 10, so
    // the widget runs from 30 to 190.
    SetAnchoredPosition({(left - right) * 0.5f, (top - bottom) * 0.5f});
}

Vec2 UiRect::Size() const {
    const UiBox box = LocalBox();
    return {box.width, box.height};
}

void UiRect::SetSize(float width, float height) {
    const UiRect* parent = ParentRect();
    const UiBox parentBox = parent != nullptr ? parent->LocalBox() : UiBox{};
    // Inverts the size formula of PlaceIn. In a parent 300 wide with anchors at 0 and 1, a wanted
    // width of 200 gives a delta of -100; with both anchors at one point the delta is the size
    // itself.
    SetSizeDelta({width - (anchorMax_.x - anchorMin_.x) * parentBox.width,
                  height - (anchorMax_.y - anchorMin_.y) * parentBox.height});
}

void UiRect::SetWidth(float width) {
    SetSize(width, Height());
}

void UiRect::SetHeight(float height) {
    SetSize(Width(), height);
}

UiPlacement UiRect::Placement() const {
    // Walk up to the canvas, then place each rectangle inside the one above it.
    std::vector<const UiRect*> chain{this};
    // The walk ends at a canvas, or at the topmost rectangle when there is no canvas, which is
    // then placed inside a default placement.
    while (BehaviourCast<const UiCanvas>(chain.back()) == nullptr) {
        const UiRect* parent = chain.back()->ParentRect();
        if (parent == nullptr) {
            break;
        }
        chain.push_back(parent);
    }
    UiPlacement placement;
    // The chain was gathered from the widget upwards, so it is read backwards: a parent's
    // placement must be ready before its child's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        placement = (*it)->PlaceIn(placement);
    }
    return placement;
}

UiPlacement UiRect::PlaceIn(const UiPlacement& parent) const {
    const UiBox& area = parent.box;
    const Vec2 anchorFrom{area.x + anchorMin_.x * area.width, area.y + anchorMin_.y * area.height};
    const Vec2 anchorTo{area.x + anchorMax_.x * area.width, area.y + anchorMax_.y * area.height};
    const Vec2 size{anchorTo.x - anchorFrom.x + sizeDelta_.x,
                    anchorTo.y - anchorFrom.y + sizeDelta_.y};
    const Vec2 position = AnchoredPosition();
    const Vec2 pivotAt{anchorFrom.x + (anchorTo.x - anchorFrom.x) * pivot_.x + position.x,
                       anchorFrom.y + (anchorTo.y - anchorFrom.y) * pivot_.y + position.y};

    UiTransform local = UiTransform::Translation(pivotAt);
    if (!(Object().LocalRotation() == Quat::Identity())) {
        // The right-hand factor acts on a point first: scale, then turn, then move to the pivot's
        // place. Another order would scale or turn the pivot's offset as well.
        local = local * UiTransform::Rotation(Object().LocalEulerAngles().z);
    }
    const Vec3 scale = Object().LocalScale();
    if (scale.x != 1.0f || scale.y != 1.0f) {
        local = local * UiTransform::Scaling(scale.x, scale.y);
    }
    // The box is offset so that the pivot is its origin, which makes the scale and rotation above
    // work about the pivot. A pivot of 0.5 and a width of 100 put the left edge at -50.
    const UiBox box{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    return {box, parent.toScreen * local};
}

UiBox UiRect::ScreenBox() const {
    const UiPlacement placement = Placement();
    return placement.toScreen.ApplyToBox(placement.box);
}

Vec2 UiRect::ScreenCenter() const {
    const UiPlacement placement = Placement();
    return placement.toScreen.Apply(placement.box.Center());
}

bool UiRect::ContainsScreenPoint(Vec2 pixel) const {
    const UiPlacement placement = Placement();
    // A widget scaled to nothing has no way back from pixels to its own coordinates, so no point
    // hits it.
    if (!placement.toScreen.IsInvertible()) {
        return false;
    }
    return placement.box.Contains(placement.toScreen.Inverse().Apply(pixel));
}

Vec2 UiRect::ScreenToLocal(Vec2 pixel) const {
    return LocalToScreen().Inverse().Apply(pixel);
}

Vec2 UiRect::ScreenPosition() const {
    return LocalToScreen().Apply({0, 0});
}

void UiRect::SetScreenPosition(Vec2 pixel) {
    const UiRect* parent = ParentRect();
    const UiTransform parentToScreen =
        parent != nullptr ? parent->LocalToScreen() : UiTransform::Identity();
    const Vec2 now = ScreenPosition();
    // The anchored position is measured along the parent's axes, so the pixel step is turned into
    // the parent's units as a direction, without its translation. Under a parent scaled by 2, 10
    // pixels become 5 units.
    const Vec2 delta = parentToScreen.Inverse().ApplyVector({pixel.x - now.x, pixel.y - now.y});
    const Vec2 position = AnchoredPosition();
    SetAnchoredPosition({position.x + delta.x, position.y + delta.y});
}

UiRect* UiRect::ParentRect() const {
    // A canvas reports no parent even if it sits under another rectangle, so layout starts afresh
    // there.
    if (BehaviourCast<const UiCanvas>(this) != nullptr) {
        return nullptr;
    }
    for (SceneObject* node = Object().Parent(); node != nullptr; node = node->Parent()) {
        if (auto* rect = node->GetBehaviour<UiRect>()) {
            return rect;
        }
    }
    return nullptr;
}

UiCanvas* UiRect::Canvas() const {
    // The search starts at the widget's own object, so a canvas finds itself.
    for (SceneObject* node = &Object(); node != nullptr; node = node->Parent()) {
        if (auto* canvas = node->GetBehaviour<UiCanvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

}  // namespace Platform
