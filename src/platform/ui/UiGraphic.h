#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace Platform {

class UiRect;

// Something the UI draws: a text label or an image. It fills the UiRect of its object.
//
// Its colour is the game's to set and to tween (a fade changes the alpha); the tint is a second
// colour that buttons set to show their pressed and disabled looks, so a button's look never
// overwrites the colour the game gave the picture. A renderer draws Color × Tint.
// A raycast target can be hit by the pointer; switch it off for decorations that lie over
// buttons.
class UiGraphic : public Behaviour {
public:
    ColorRgba Color() const { return color_; }
    void SetColor(ColorRgba color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }

    ColorRgba Tint() const { return tint_; }
    void SetTint(ColorRgba tint) { tint_ = tint; }
    ColorRgba DrawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target);
    // Counts the graphics made raycast targets, so that a canvas knows when to look again for
    // where in its tree a pointer could hit something.
    static std::uint64_t RaycastTargetsMade();

    UiRect* Rect() const;

private:
    ColorRgba color_ = ColorRgba::White();
    ColorRgba tint_ = ColorRgba::White();
    bool raycastTarget_ = true;
};

}  // namespace Platform
