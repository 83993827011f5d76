#pragma once

#include <vector>

#include "platform/InputState.h"
#include "platform/Texture.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiGraphic.h"

namespace Platform {

enum class UiImageType {
    Simple,  // the whole picture
    Filled,  // only the part given by the fill amount: a progress bar, a timer ring
};
enum class UiFillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for a horizontal fill, Bottom or Top for a vertical one, any
// of the four for a radial fill (the side its sweep starts from).
enum class UiFillOrigin { Left, Right, Bottom, Top };

// A corner of the image's geometry, in the image's own coordinates (those of its UiRect's
// LocalBox), with its place on the sprite: uv 0..1 across the sprite's region, v downwards like
// the texture's rows.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
};

// An image: a sprite (or none: a plain colour) tinted by its colour, drawn whole or filled in
// part, optionally keeping the sprite's aspect ratio inside its rectangle.
class UiImage : public UiGraphic {
public:
    const SpritePtr& Sprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

    UiImageType Type() const { return type_; }
    void SetType(UiImageType type) { type_ = type; }
    UiFillMethod FillMethod() const { return fillMethod_; }
    void SetFillMethod(UiFillMethod method) { fillMethod_ = method; }
    UiFillOrigin FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(UiFillOrigin origin) { fillOrigin_ = origin; }
    // Radial fills sweep clockwise from their origin unless told otherwise.
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    // 0..1; values outside are clamped.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

    // The area the sprite covers: the rectangle, or with the aspect kept the largest box of the
    // sprite's shape inside it, placed by the pivot.
    UiBox DrawBox() const;
    // What to draw, as triangles (every three vertices one): two for a whole or linearly filled
    // image, a fan from the centre for a radial fill, none when nothing is filled.
    std::vector<UiVertex> Triangles() const;

private:
    void AddLinearFill(const UiBox& box, std::vector<UiVertex>& out) const;
    void AddRadialFill(const UiBox& box, std::vector<UiVertex>& out) const;

    SpritePtr sprite_;
    UiImageType type_ = UiImageType::Simple;
    UiFillMethod fillMethod_ = UiFillMethod::Horizontal;
    UiFillOrigin fillOrigin_ = UiFillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace Platform
