/*
 * Records shapes as closures and paints them later. Each shape call works out a bounding box and a
 * signed distance function, negative inside the shape, and Paint queues both in strokes_. Finish
 * hands the queue to a deferred texture, which runs the strokes in the order they were added, so
 * later shapes lie over earlier ones. PaintNow turns distance into cover and BlendOnce lays the
 * colour down, both saving work where neighbouring pixels must come out the same.
 */
#include "app/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace Crashyard::Art {

using namespace Platform;

namespace {

float Length2(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Projects p onto the line through a and b and holds t between the ends, which gives Line its
// round ends. With a = (0, 0), b = (10, 0) and p = (13, 4), t is 1.3 held to 1, so the answer is
// the distance to b, 5. If both ends coincide, t stays 0 and nothing is divided by zero.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float lengthSquared = bx * bx + by * by;
    const float t =
        lengthSquared > 0.0f
            ? std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / lengthSquared, 0.0f, 1.0f)
            : 0.0f;
    return Length2(p.x - (a.x + bx * t), p.y - (a.y + by * t));
}

float Cross2(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A shape's distance changes by at most a pixel from one pixel to the next (each is a true
// distance from its edge, or one that is never steeper), so a pixel this far from the edge past
// the half pixel where cover starts or becomes whole tells how many after it along the row are
// wholly out, or wholly in, without working each out. The margin keeps float rounding from ever
// deciding a pixel differently from working it out.
int PixelsStillAsFar(float beyondCover) {
    constexpr float RoundingMargin = 0.01f;
    constexpr float WidestRow = 1 << 16;
    // An edge 6 pixels away is 5.5 beyond cover, which gives 5 pixels to skip. The cap comes
    // before the cast so that a huge distance still fits an int, and a distance that isn't finite
    // skips nothing.
    return std::isfinite(beyondCover) && beyondCover > RoundingMargin
               ? static_cast<int>(std::min(beyondCover - RoundingMargin, WidestRow))
               : 0;
}

// A colour laid over pixels at a cover each, as GetPixel and SetPixel would read and write
// them. Shapes are laid over even ground for whole rows, so the last pixel's blend is kept and
// reused while the ground and cover stay the same.
class BlendOnce {
public:
    explicit BlendOnce(ColorRgba color) : color_(color) {}

    // The cover passed in already includes the colour's own alpha, so Blend never reads color_.a.
    void Over(std::uint8_t* pixel, float cover) {
        if (cover <= 0.0f) {
            return;
        }
        std::uint32_t under = 0;
        std::memcpy(&under, pixel, 4);
        if (cover != lastCover_ || under != lastUnder_) {
            lastUnder_ = under;
            lastCover_ = cover;
            Blend(cover);
        }
        std::memcpy(pixel, lastResult_, 4);
    }

private:
    void Blend(float cover) {
        std::uint8_t bytes[4];
        std::memcpy(bytes, &lastUnder_, 4);
        const ColorRgba under{Texture::ChannelValue(bytes[0]), Texture::ChannelValue(bytes[1]),
                              Texture::ChannelValue(bytes[2]), Texture::ChannelValue(bytes[3])};
        // Channels are stored without alpha multiplied in, so the weighted sum is divided by the
        // joint alpha. At cover 0.5 over an opaque pixel alpha is 1 and the colours mix half and
        // half; over a clear one alpha is 0.5 and the new colour stays undimmed.
        const float alpha = cover + under.a * (1.0f - cover);
        const auto mix = [&](float over, float below) {
            return alpha > 0.0f ? (over * cover + below * under.a * (1.0f - cover)) / alpha : 0.0f;
        };
        lastResult_[0] = Texture::ChannelByte(mix(color_.r, under.r));
        lastResult_[1] = Texture::ChannelByte(mix(color_.g, under.g));
        lastResult_[2] = Texture::ChannelByte(mix(color_.b, under.b));
        lastResult_[3] = Texture::ChannelByte(alpha);
    }

    ColorRgba color_;
    // No cover that reaches the comparison is negative, so the first pixel is sure to be blended.
    float lastCover_ = -1.0f;
    std::uint32_t lastUnder_ = 0;
    std::uint8_t lastResult_[4] = {};
};

}  // namespace

Canvas::Canvas(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {}

template <class Distance>
void Canvas::Paint(float left, float top, float right, float bottom, ColorRgba color,
                   Distance distance) {
    // Everything is captured by value, and PaintNow is static, because the stroke runs after the
    // drawing call has returned and perhaps after the canvas is gone.
    strokes_.push_back(
        [=](Texture& texture) { PaintNow(texture, left, top, right, bottom, color, distance); });
}

template <class Distance>
void Canvas::PaintNow(Texture& texture, float left, float top, float right, float bottom,
                      ColorRgba color, Distance distance) {
    // One extra pixel on each side leaves room for the soft edge. A shape wholly off the texture
    // ends up with its first row or column past its last, and nothing is painted.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(texture.width - 1, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(texture.height - 1, static_cast<int>(std::ceil(bottom)) + 1);
    std::uint8_t* const pixels = texture.Pixels().data();
    BlendOnce blend{color};
    for (int y = y0; y <= y1; ++y) {
        std::uint8_t* const row =
            pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) * 4;
        for (int x = x0; x <= x1;) {
            // Signed distance to the shape's edge: a pixel half inside is half covered.
            const float edge =
                distance(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (edge >= 0.5f) {
                x += 1 + PixelsStillAsFar(edge - 0.5f);
                continue;
            }
            blend.Over(row + static_cast<std::size_t>(x) * 4,
                       std::clamp(0.5f - edge, 0.0f, 1.0f) * color.a);
            // At an edge of -4 this reaches 3 pixels further, all certain to be fully covered. On
            // a partly covered pixel the run is empty, and the ++x below still moves along the
            // row.
            const int wholeUntil = std::min(x1, x + PixelsStillAsFar(-0.5f - edge));
            for (++x; x <= wholeUntil; ++x) {
                blend.Over(row + static_cast<std::size_t>(x) * 4, color.a);
            }
        }
    }
}

void Canvas::Fill(ColorRgba color) {
    strokes_.push_back([color](Texture& texture) { texture.Fill(color); });
}

void Canvas::Circle(Vec2 centre, float radius, ColorRgba color) {
    Paint(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color,
          [=](Vec2 p) { return Length2(p.x - centre.x, p.y - centre.y) - radius; });
}

void Canvas::Ring(Vec2 centre, float radius, float width, ColorRgba color) {
    const float reach = radius + width;
    Paint(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, color,
          [=](Vec2 p) {
              // The width straddles the radius: radius 10 and width 4 paint the band from 8 to 12.
              return std::abs(Length2(p.x - centre.x, p.y - centre.y) - radius) - width * 0.5f;
          });
}

void Canvas::Ellipse(Vec2 centre, Vec2 radii, ColorRgba color) {
    // Scaling by the smaller radius keeps the result from changing by more than a pixel per pixel,
    // as PixelsStillAsFar requires; the larger one would make it too steep along the short axis.
    // Both radii must be above 0, since offsets are divided by them.
    const float smaller = std::min(radii.x, radii.y);
    Paint(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y, color,
          [=](Vec2 p) {
              const float nx = (p.x - centre.x) / radii.x;
              const float ny = (p.y - centre.y) / radii.y;
              return (Length2(nx, ny) - 1.0f) * smaller;
          });
}

void Canvas::Box(Vec2 centre, Vec2 halfSize, float cornerRadius, ColorRgba color, float degrees) {
    const float c = std::cos(degrees * DegToRad);
    const float s = std::sin(degrees * DegToRad);
    const float reach = Length2(halfSize.x, halfSize.y);
    Paint(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, color,
          [=](Vec2 p) {
              const float dx = p.x - centre.x;
              const float dy = p.y - centre.y;
              // The point is turned back into the box's own axes and measured against a box shrunk
              // by the corner radius, which comes off again at the end to round the corners. For
              // half sizes (10, 5), corner 2, no turn and a point 12 to the right, lx is 4, ly is
              // -3 and the distance is 4 - 2 = 2. The corner radius should not exceed either half
              // size.
              const float lx = std::abs(dx * c + dy * s) - (halfSize.x - cornerRadius);
              const float ly = std::abs(-dx * s + dy * c) - (halfSize.y - cornerRadius);
              const float outside = Length2(std::max(lx, 0.0f), std::max(ly, 0.0f));
              return outside + std::min(std::max(lx, ly), 0.0f) - cornerRadius;
          });
}

void Canvas::Line(Vec2 from, Vec2 to, float width, ColorRgba color) {
    const float half = width * 0.5f;
    Paint(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
          std::max(from.x, to.x) + half, std::max(from.y, to.y) + half, color,
          [=](Vec2 p) { return SegmentDistance(p, from, to) - half; });
}

void Canvas::Triangle(Vec2 a, Vec2 b, Vec2 c, ColorRgba color) {
    // Lets the inside test work for corners given in either winding.
    const float orientation = Cross2(a, b, c) < 0.0f ? -1.0f : 1.0f;
    Paint(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
          std::max({a.y, b.y, c.y}), color, [=](Vec2 p) {
              const bool inside = Cross2(a, b, p) * orientation >= 0.0f &&
                                  Cross2(b, c, p) * orientation >= 0.0f &&
                                  Cross2(c, a, p) * orientation >= 0.0f;
              const float edge = std::min(
                  {SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
              return inside ? -edge : edge;
          });
}

// Queued like a shape, so it cuts only what was drawn before it. The scan covers the entire
// texture, since pixels far from the circle have to be cleared too.
void Canvas::ClipToCircle(Vec2 centre, float radius) {
    strokes_.push_back([centre, radius](Texture& texture) {
        std::uint8_t* const pixels = texture.Pixels().data();
        const auto fade = [](std::uint8_t* pixel, float keep) {
            if (keep < 1.0f) {
                for (int channel = 0; channel < 3; ++channel) {
                    pixel[channel] = Texture::ChannelByte(Texture::ChannelValue(pixel[channel]));
                }
                pixel[3] = Texture::ChannelByte(Texture::ChannelValue(pixel[3]) * keep);
            }
        };
        for (int y = 0; y < texture.height; ++y) {
            std::uint8_t* const row =
                pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(texture.width) * 4;
            for (int x = 0; x < texture.width;) {
                const float edge = Length2(static_cast<float>(x) + 0.5f - centre.x,
                                           static_cast<float>(y) + 0.5f - centre.y) -
                                   radius;
                fade(row + static_cast<std::size_t>(x) * 4, std::clamp(0.5f - edge, 0.0f, 1.0f));
                // Within the circle pixels are kept whole; without it they go wholly.
                const int sameUntil =
                    std::min(texture.width - 1,
                             x + PixelsStillAsFar(edge <= -0.5f ? -0.5f - edge : edge - 0.5f));
                // On the soft rim the run is empty, so this value goes only to pixels wholly in or
                // wholly out.
                const float keep = edge <= -0.5f ? 1.0f : 0.0f;
                for (++x; x <= sameUntil; ++x) {
                    fade(row + static_cast<std::size_t>(x) * 4, keep);
                }
            }
        }
    });
}

TexturePtr Canvas::Finish() {
    TexturePtr picture = Texture::Deferred(std::move(name_), width_, height_,
                                           [strokes = std::move(strokes_)](Texture& texture) {
                                               for (const auto& stroke : strokes) {
                                                   stroke(texture);
                                               }
                                               texture.Touch();
                                           });
    // A moved-from vector has no guaranteed contents, so clearing it makes the canvas truly empty.
    strokes_.clear();
    return picture;
}

Platform::SpritePtr AsSprite(Platform::TexturePtr texture) {
    auto sprite = std::make_shared<Platform::Sprite>();
    // The name has to be read before the texture is moved away on the next line.
    sprite->name = texture ? texture->name : "";
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Crashyard::Art
