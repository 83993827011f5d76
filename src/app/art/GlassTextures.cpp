#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "platform/Random.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// The pane's picture keeps the window's proportions (17.92 by 7.093).
constexpr int GlassWidth = 192;
constexpr int GlassHeight = 76;

constexpr ColorRgba SkyHigh = Rgb(150, 205, 245);
constexpr ColorRgba SkyLow = Rgb(70, 130, 200);
constexpr ColorRgba Interior = Rgb(24, 30, 44);
constexpr ColorRgba CrackLine = Rgb(245, 250, 255);

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Whole glass: the sky's gradient with two slanted streaks of reflection.
ColorRgba WholeGlassAt(int x, int y) {
    const float u = static_cast<float>(x) / GlassWidth;
    const float v = static_cast<float>(y) / GlassHeight;
    ColorRgba color = Lerp(SkyHigh, SkyLow, v);
    const float slant = u + v * 0.35f;
    const float streak = Smooth(0.02f, 0.0f, std::abs(slant - 0.3f)) * 0.55f +
                         Smooth(0.045f, 0.0f, std::abs(slant - 0.42f)) * 0.35f +
                         Smooth(0.02f, 0.0f, std::abs(slant - 0.78f)) * 0.3f;
    return Lerp(color, ColorRgba::White(), streak);
}

TexturePtr MakeWholeGlass() {
    auto texture = std::make_shared<Texture>("Textures/GlassWhole", GlassWidth, GlassHeight);
    for (int y = 0; y < GlassHeight; ++y) {
        for (int x = 0; x < GlassWidth; ++x) {
            texture->SetPixel(x, y, WholeGlassAt(x, y));
        }
    }
    texture->Touch();
    return texture;
}

void Blend(Texture& texture, int x, int y, ColorRgba color, float amount) {
    if (!texture.Contains(x, y) || amount <= 0.0f) {
        return;
    }
    texture.SetPixel(x, y, Lerp(texture.GetPixel(x, y), color, std::min(amount, 1.0f)));
}

// A soft line a pixel or two wide.
void DrawLine(Texture& texture, Vec2 a, Vec2 b, ColorRgba color, float width) {
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    const int steps = std::max(1, static_cast<int>(length * 2.0f));
    const int reach = static_cast<int>(std::ceil(width)) + 1;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float cx = a.x + (b.x - a.x) * t;
        const float cy = a.y + (b.y - a.y) * t;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const int px = static_cast<int>(std::floor(cx)) + dx;
                const int py = static_cast<int>(std::floor(cy)) + dy;
                const float d = std::hypot(static_cast<float>(px) + 0.5f - cx,
                                           static_cast<float>(py) + 0.5f - cy);
                const float cover = std::clamp(width * 0.5f + 0.5f - d, 0.0f, 1.0f);
                Blend(texture, px, py, color, cover * color.a);
            }
        }
    }
}

// A break: a hole punched where the ball went through, cracks running out of it and rings of
// cracks around it. A perfect hit blows a bigger hole, scorched at its edge.
struct Break {
    Vec2 impact;
    float holeRadius;
    int rays;
    int rings;
    bool scorched;
    std::uint64_t seed;
};

// How far inside the hole a point is (negative outside it).
float InsideHole(const Break& shot, float x, float y) {
    const float dx = (x - shot.impact.x) / 1.6f;  // a wide pane: the hole stretches sideways
    const float dy = y - shot.impact.y;
    const float angle = std::atan2(dy, dx);
    // A jagged edge: the radius changes with the angle in steps, like broken glass.
    const float phase = static_cast<float>(shot.seed);
    const float jag = 0.75f + 0.35f * std::abs(std::sin(angle * 3.0f + phase)) +
                      0.15f * std::sin(angle * 11.0f + phase * 0.7f);
    return shot.holeRadius * jag - std::hypot(dx, dy);
}

TexturePtr MakeBrokenGlass(const std::string& name, const Break& shot) {
    auto texture = std::make_shared<Texture>(name, GlassWidth, GlassHeight);
    Random random(shot.seed);
    for (int y = 0; y < GlassHeight; ++y) {
        for (int x = 0; x < GlassWidth; ++x) {
            const float edge =
                InsideHole(shot, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            ColorRgba color = WholeGlassAt(x, y);
            if (edge > 0.0f) {
                // The dark room behind, a little lighter towards the middle of the hole.
                color = Lerp(Interior, Rgb(50, 56, 72), std::clamp(edge / 12.0f, 0.0f, 1.0f));
            } else if (shot.scorched && edge > -9.0f) {
                color = Lerp(color, Rgb(40, 26, 18), 0.75f * Smooth(-9.0f, 0.0f, edge));
            }
            texture->SetPixel(x, y, color);
        }
    }
    // Cracks running out of the hole to the frame, each bending a little on its way.
    std::vector<std::vector<Vec2>> rays;
    for (int i = 0; i < shot.rays; ++i) {
        float angle = 2.0f * Pi * (static_cast<float>(i) + random.Range(-0.3f, 0.3f)) /
                      static_cast<float>(shot.rays);
        std::vector<Vec2> ray{shot.impact};
        Vec2 at = shot.impact;
        const float reach = random.Range(60.0f, 140.0f);
        for (float travelled = 0.0f; travelled < reach;) {
            const float step = random.Range(7.0f, 16.0f);
            angle += random.Range(-0.35f, 0.35f);
            at = {at.x + std::cos(angle) * step * 1.6f, at.y + std::sin(angle) * step};
            ray.push_back(at);
            travelled += step;
        }
        rays.push_back(std::move(ray));
    }
    const ColorRgba line = WithAlpha(CrackLine, 0.9f);
    for (const auto& ray : rays) {
        for (std::size_t k = 0; k + 1 < ray.size(); ++k) {
            DrawLine(*texture, ray[k], ray[k + 1], line, k < 2 ? 1.6f : 1.1f);
        }
    }
    // Rings: short cracks joining neighbouring rays at a few distances from the impact.
    for (int ring = 1; ring <= shot.rings; ++ring) {
        for (std::size_t i = 0; i < rays.size(); ++i) {
            const auto& a = rays[i];
            const auto& b = rays[(i + 1) % rays.size()];
            const std::size_t k = static_cast<std::size_t>(ring) * 2;
            if (k < a.size() && k < b.size() && random.Value() < 0.8f) {
                DrawLine(*texture, a[k], b[k], WithAlpha(CrackLine, 0.7f), 1.0f);
            }
        }
    }
    texture->Touch();
    return texture;
}

std::vector<TexturePtr> MakeSet(const char* prefix, const std::vector<Break>& breaks) {
    std::vector<TexturePtr> set;
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        set.push_back(MakeBrokenGlass(prefix + std::to_string(i + 1), breaks[i]));
    }
    return set;
}

}  // namespace

TexturePtr WholeGlassTexture() {
    static const TexturePtr whole = MakeWholeGlass();
    return whole;
}

std::vector<TexturePtr> CrackedGlassTextures() {
    static const std::vector<TexturePtr> set =
        MakeSet("Textures/GlassCracked", {{{70, 34}, 9.0f, 9, 3, false, 11},
                                          {{120, 44}, 7.0f, 7, 2, false, 23},
                                          {{96, 30}, 11.0f, 11, 3, false, 37},
                                          {{58, 48}, 8.0f, 8, 2, false, 41}});
    return set;
}

std::vector<TexturePtr> PerfectCrackTextures() {
    static const std::vector<TexturePtr> set =
        MakeSet("Textures/GlassShattered", {{{96, 38}, 24.0f, 14, 4, true, 53},
                                            {{84, 34}, 27.0f, 12, 4, true, 67},
                                            {{110, 40}, 22.0f, 16, 5, true, 79}});
    return set;
}

}  // namespace Crashyard::Art
