#pragma once

// A small painter for pictures made by code (portraits, bat pictures): soft-edged shapes blended
// over what is already there, in pixel coordinates from the top-left corner. The shapes are
// kept and painted when the picture is first needed (a deferred texture).

#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Texture.h"

namespace Crashyard::Art {

class Canvas {
public:
    Canvas(std::string name, int width, int height);

    void Fill(Platform::ColorRgba color);
    void Circle(Platform::Vec2 centre, float radius, Platform::ColorRgba color);
    void Ellipse(Platform::Vec2 centre, Platform::Vec2 radii, Platform::ColorRgba color);
    // A rectangle with rounded corners, turned by `degrees` about its centre.
    void Box(Platform::Vec2 centre, Platform::Vec2 halfSize, float cornerRadius,
             Platform::ColorRgba color, float degrees = 0.0f);
    void Ring(Platform::Vec2 centre, float radius, float width, Platform::ColorRgba color);
    // A stroke with round ends.
    void Line(Platform::Vec2 from, Platform::Vec2 to, float width, Platform::ColorRgba color);
    void Triangle(Platform::Vec2 a, Platform::Vec2 b, Platform::Vec2 c, Platform::ColorRgba color);

    // Keeps only what lies inside the circle: a round badge.
    void ClipToCircle(Platform::Vec2 centre, float radius);

    // The finished picture, painted when first needed; the canvas is empty afterwards.
    Platform::TexturePtr Finish();

private:
    template <class Distance>
    void Paint(float left, float top, float right, float bottom, Platform::ColorRgba color,
               Distance distance);
    template <class Distance>
    static void PaintNow(Platform::Texture& texture, float left, float top, float right,
                         float bottom, Platform::ColorRgba color, Distance distance);

    std::string name_;
    int width_;
    int height_;
    std::vector<std::function<void(Platform::Texture&)>> strokes_;
};

// A finished picture as a sprite of the same name showing all of it (an empty one for none).
Platform::SpritePtr AsSprite(Platform::TexturePtr texture);

}  // namespace Crashyard::Art
