#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/ui/UiFontMetrics.h"
#include "platform/ui/UiRect.h"

namespace Platform {

class UiGraphic;

// How the portrait reference resolution maps onto a screen of another shape.
enum class UiScaleMode {
    MatchWidth,   // the reference width fills the screen's width
    MatchHeight,  // the reference height fills the screen's height
    Shrink,       // the smaller of the two factors: the whole reference area stays visible
};

// The root of a UI tree: a screen-filling rectangle in canvas units, scaled to the screen in
// pixels. Widgets under it are laid out in the reference resolution (1080 × 1920 portrait) and
// drawn in tree order, later siblings on top. The canvas is its object's UiRect: do not add
// another. A canvas ignores the objects above it; nested canvases draw on their own.
class UiCanvas : public UiRect {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    // --- the screen, in pixels (the window backend sets it on every resize)
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }
    Vec2 ScreenSize() const {
        return {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
    }

    void SetReferenceResolution(float width, float height);
    Vec2 ReferenceResolution() const { return reference_; }
    UiScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(UiScaleMode mode) {
        scaleMode_ = mode;
        Object().ReportLayoutChange();
    }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units: the screen divided by the scale factor.
    Vec2 CanvasSize() const;
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 point) const;

    // Canvases with a higher sort order are drawn later and hit first.
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    const UiFontMetrics& FontMetrics() const;
    void SetFontMetrics(std::shared_ptr<const UiFontMetrics> metrics) {
        fontMetrics_ = std::move(metrics);
    }

    // --- walking the tree
    // Every shown graphic in draw order. Nothing when the canvas itself is hidden.
    void CollectDrawItems(std::vector<UiDrawItem>& items) const;
    // The raycast-target graphics under a screen point, top-most first.
    std::vector<Ref<UiGraphic>> Raycast(Vec2 pixel) const;
    // The first of them, found without walking what lies below it; null when none.
    UiGraphic* TopmostHit(Vec2 pixel) const;

    // A widget by a path of names below the canvas ("Lobby/MainMenu/StartButton").
    SceneObject* Find(std::string_view path) const { return Object().Find(path); }
    template <class T>
    T* Find(std::string_view path) const {
        SceneObject* found = Find(path);
        return found != nullptr ? found->GetBehaviour<T>() : nullptr;
    }

    UiPlacement PlaceIn(const UiPlacement& parent) const override;
    void Awake() override;

private:
    bool MayBeHitBelow(const SceneObject& object) const;
    void FindWhereHitsCanBe() const;

    int screenWidth_ = static_cast<int>(ReferenceWidth);
    int screenHeight_ = static_cast<int>(ReferenceHeight);
    Vec2 reference_{ReferenceWidth, ReferenceHeight};
    UiScaleMode scaleMode_ = UiScaleMode::Shrink;
    int sortOrder_ = 0;
    std::shared_ptr<const UiFontMetrics> fontMetrics_;
    // The objects of the tree that hold a raycast-target graphic or lie above one, shown or not,
    // by address: the pointer is tested every frame, and a match's HUD is mostly texts and rings
    // that take no hits. Found again after the tree's shape changes or a graphic becomes a target.
    mutable std::vector<const SceneObject*> mayBeHit_;
    mutable std::uint64_t mayBeHitShapeVersion_ = 0;
    mutable std::uint64_t mayBeHitTargetsMade_ = 0;
    mutable bool mayBeHitKnown_ = false;
};

}  // namespace Platform
