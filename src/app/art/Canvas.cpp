#include "app/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Crashyard::Art {

using namespace Platform;

namespace {

float Length2(float x, float y) {
    return std::sqrt(x * x + y * y);
}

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

}  // namespace

Canvas::Canvas(std::string name, int width, int height)
    : name_(std::move(name)), width_(width), height_(height) {}

template <class Distance>
void Canvas::Paint(float left, float top, float right, float bottom, ColorRgba color,
                   Distance distance) {
    strokes_.push_back(
        [=](Texture& texture) { PaintNow(texture, left, top, right, bottom, color, distance); });
}

template <class Distance>
void Canvas::PaintNow(Texture& texture, float left, float top, float right, float bottom,
                      ColorRgba color, Distance distance) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(texture.width - 1, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(texture.height - 1, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Signed distance to the shape's edge: a pixel half inside is half covered.
            const float cover = std::clamp(0.5f - distance(p), 0.0f, 1.0f) * color.a;
            if (cover <= 0.0f) {
                continue;
            }
            const ColorRgba under = texture.GetPixel(x, y);
            const float alpha = cover + under.a * (1.0f - cover);
            const auto mix = [&](float over, float below) {
                return alpha > 0.0f ? (over * cover + below * under.a * (1.0f - cover)) / alpha
                                    : 0.0f;
            };
            texture.SetPixel(
                x, y, {mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), alpha});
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
              return std::abs(Length2(p.x - centre.x, p.y - centre.y) - radius) - width * 0.5f;
          });
}

void Canvas::Ellipse(Vec2 centre, Vec2 radii, ColorRgba color) {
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

void Canvas::ClipToCircle(Vec2 centre, float radius) {
    strokes_.push_back([centre, radius](Texture& texture) {
        for (int y = 0; y < texture.height; ++y) {
            for (int x = 0; x < texture.width; ++x) {
                const float d = Length2(static_cast<float>(x) + 0.5f - centre.x,
                                        static_cast<float>(y) + 0.5f - centre.y) -
                                radius;
                const float keep = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (keep < 1.0f) {
                    ColorRgba pixel = texture.GetPixel(x, y);
                    pixel.a *= keep;
                    texture.SetPixel(x, y, pixel);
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
    strokes_.clear();
    return picture;
}

Platform::SpritePtr AsSprite(Platform::TexturePtr texture) {
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->name = texture ? texture->name : "";
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Crashyard::Art
