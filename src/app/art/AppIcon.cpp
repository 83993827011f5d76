/*
 * Draws the game's icon from boxes, circles and lines on a square canvas. All numbers belong to a
 * design 256 wide and are scaled to the size asked for. The shapes go on from back to front, so
 * their order decides what covers what.
 */
#include "app/art/AppIcon.h"

#include "app/art/ArtKit.h"
#include "app/art/Canvas.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr float DesignSize = 256.0f;
constexpr ColorRgba Sky = Rgb(72, 152, 232);
constexpr ColorRgba Brick = Rgb(206, 96, 62);
constexpr ColorRgba Glass = Rgb(170, 222, 250);
constexpr ColorRgba Broken = Rgb(30, 34, 48);
constexpr ColorRgba Crack = Rgb(250, 250, 250);
constexpr ColorRgba BallWhite = Rgb(248, 248, 244);
constexpr ColorRgba Stitch = Rgb(220, 40, 50);
constexpr ColorRgba Wood = Rgb(196, 136, 72);
constexpr ColorRgba Grip = Rgb(40, 40, 46);

}  // namespace

TexturePtr AppIconPicture(int size) {
    Canvas canvas("Icon", size, size);
    // A 64 pixel icon gives 0.25, so design point 128 lands on 32. Radii and line widths do not
    // pass through `at` and must be multiplied by k themselves.
    const float k = static_cast<float>(size) / DesignSize;
    const auto at = [k](float x, float y) { return Vec2{x * k, y * k}; };

    canvas.Box(at(128, 128), at(120, 120), 44 * k, Sky);
    // The building, four floors of three windows, one of them broken and one cracked.
    canvas.Box(at(164, 150), at(60, 96), 10 * k, Brick);
    for (int floor = 0; floor < 4; ++floor) {
        for (int column = 0; column < 3; ++column) {
            const Vec2 centre = at(130.0f + 34.0f * static_cast<float>(column),
                                   88.0f + 42.0f * static_cast<float>(floor));
            const bool broken = floor == 1 && column == 0;
            canvas.Box(centre, at(11, 14), 3 * k, broken ? Broken : Glass);
        }
    }
    // The three strokes meet at (200, 172), just beside the centre (198, 172) of the last window
    // on the third floor drawn.
    canvas.Line(at(190, 162), at(200, 172), 2.5f * k, Crack);
    canvas.Line(at(200, 172), at(194, 184), 2.5f * k, Crack);
    canvas.Line(at(200, 172), at(207, 166), 2.5f * k, Crack);
    // The ball flying into the broken window, with its trail.
    for (int puff = 1; puff <= 3; ++puff) {
        // Farther puffs are smaller and fainter: the first has radius 9.5 and alpha 0.40, the
        // third radius 4.5 and alpha 0.10.
        const float back = static_cast<float>(puff);
        canvas.Circle(at(94.0f - 16.0f * back, 122.0f + 14.0f * back), (12.0f - 2.5f * back) * k,
                      WithAlpha(BallWhite, 0.55f - 0.15f * back));
    }
    canvas.Circle(at(100, 116), 17 * k, BallWhite);
    canvas.Line(at(90, 104), at(94, 128), 2.5f * k, Stitch);
    canvas.Line(at(110, 104), at(106, 128), 2.5f * k, Stitch);
    // The bat that hit it.
    canvas.Line(at(34, 222), at(78, 172), 12 * k, Grip);
    // Starts short of the grip's end and is drawn over it, so no gap shows between them.
    canvas.Line(at(70, 181), at(112, 133), 22 * k, Wood);
    return canvas.Finish();
}

}  // namespace Crashyard::Art
