#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/art/Canvas.h"

using namespace Platform;
using namespace Crashyard::Art;

namespace {

constexpr int Size = 96;

// How far a pixel's middle lies outside a shape (negative inside), worked out pixel by pixel.
using TrueDistance = std::function<double(double x, double y)>;

double SegmentDistance(double x, double y, Vec2 a, Vec2 b) {
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double t = std::clamp(((x - a.x) * bx + (y - a.y) * by) / (bx * bx + by * by), 0.0, 1.0);
    return std::hypot(x - (a.x + bx * t), y - (a.y + by * t));
}

double TriangleDistance(double x, double y, Vec2 a, Vec2 b, Vec2 c) {
    const auto side = [x, y](Vec2 from, Vec2 to) {
        return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
    };
    const double ab = side(a, b);
    const double bc = side(b, c);
    const double ca = side(c, a);
    const bool inside = (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
    const double edge = std::min(
        {SegmentDistance(x, y, a, b), SegmentDistance(x, y, b, c), SegmentDistance(x, y, c, a)});
    return inside ? -edge : edge;
}

struct ShapeCase {
    std::string name;
    std::function<void(Canvas&)> paint;
    TrueDistance distance;
};

}  // namespace

// A shape covers each pixel by how far the pixel's middle lies inside its edge: wholly a pixel
// in, not at all a pixel out, in between across the edge. Large shapes are painted along each
// row without working out every pixel, so the shapes here are large, thin and far from square.
TEST(ArtCanvas, EveryPixelIsCoveredByHowFarItsMiddleLiesInsideTheShape) {
    const Vec2 a{4, 90};
    const Vec2 b{92, 6};
    const Vec2 c{60, 80};
    const Vec2 from{10, 20};
    const Vec2 to{85, 70};
    const std::vector<ShapeCase> cases = {
        {"circle",
         [](Canvas& canvas) {
             canvas.Circle({40, 50}, 37.3f, {1, 1, 1, 1});
         },
         [](double x, double y) { return std::hypot(x - 40, y - 50) - 37.3; }},
        {"ring",
         [](Canvas& canvas) {
             canvas.Ring({48, 48}, 30, 6.5f, {1, 1, 1, 1});
         },
         [](double x, double y) { return std::abs(std::hypot(x - 48, y - 48) - 30) - 3.25; }},
        {"sliver of a triangle",
         [a, b, c](Canvas& canvas) {
             canvas.Triangle(a, b, c, {1, 1, 1, 1});
         },
         [a, b, c](double x, double y) { return TriangleDistance(x, y, a, b, c); }},
        {"line",
         [from, to](Canvas& canvas) {
             canvas.Line(from, to, 9, {1, 1, 1, 1});
         },
         [from, to](double x, double y) { return SegmentDistance(x, y, from, to) - 4.5; }},
        {"circle cut out of a filled picture",
         [](Canvas& canvas) {
             canvas.Fill({1, 1, 1, 1});
             canvas.ClipToCircle({50, 45}, 41.6f);
         },
         [](double x, double y) { return std::hypot(x - 50, y - 45) - 41.6; }},
    };
    for (const ShapeCase& shape : cases) {
        SCOPED_TRACE(shape.name);
        Canvas canvas("Test", Size, Size);
        shape.paint(canvas);
        const TexturePtr picture = canvas.Finish();
        int wrong = 0;
        std::string first;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const double cover = std::clamp(0.5 - shape.distance(x + 0.5, y + 0.5), 0.0, 1.0);
                const float alpha = picture->GetPixel(x, y).a;
                if (std::abs(alpha - cover) > 1.5 / 255.0 && wrong++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): alpha " +
                            std::to_string(alpha) + ", cover " + std::to_string(cover);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first at " << first;
    }
}

// Shapes laid over one another blend: a half-clear one over an opaque ground mixes with it.
TEST(ArtCanvas, AShapeOverAnotherBlendsWithWhatIsUnderIt) {
    Canvas canvas("Test", Size, Size);
    canvas.Fill({0, 0, 1, 1});
    canvas.Circle({48, 48}, 40, {1, 0, 0, 0.5f});
    const TexturePtr picture = canvas.Finish();
    const ColorRgba middle = picture->GetPixel(48, 48);
    EXPECT_NEAR(middle.r, 0.5f, 1.0f / 255);
    EXPECT_NEAR(middle.b, 0.5f, 1.0f / 255);
    EXPECT_FLOAT_EQ(middle.a, 1.0f);
    const ColorRgba corner = picture->GetPixel(1, 1);
    EXPECT_FLOAT_EQ(corner.r, 0.0f);
    EXPECT_FLOAT_EQ(corner.b, 1.0f);
}
