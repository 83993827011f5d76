/*
 * Draws two pictures on a Canvas, a round shine and a rounded bar, and turns them into sprites.
 * Each function draws inside the initialiser of a static local, so the work is done on the first
 * call and later calls return the same shared sprite.
 */
#include "app/art/ProgressPictures.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "app/art/ArtKit.h"
#include "app/art/Canvas.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {}  // namespace

SpritePtr RadialShinePicture() {
    static const SpritePtr made = [] {
        constexpr int Size = 512;
        constexpr int Beams = 12;
        constexpr float Pi = std::numbers::pi_v<float>;
        Canvas canvas("Pictures/RadialShine", Size, Size);
        const Vec2 centre{Size / 2.0f, Size / 2.0f};
        // Soft halo first, so the beams seem to come out of a glow.
        for (int i = 10; i >= 1; --i) {
            // Ten discs shrink from radius 153.6 to 15.36; the centre lies under all of them, the
            // rim under one, so the glow fades outwards.
            canvas.Circle(centre, Size * 0.30f * static_cast<float>(i) / 10.0f,
                          WithAlpha(Rgb(255, 244, 190), 0.10f));
        }
        // Beams narrow at the centre and wide at the rim; two lengths make the shine sparkle.
        for (int i = 0; i < Beams; ++i) {
            const float middle = 2 * Pi * static_cast<float>(i) / Beams;
            // Beams are 30 degrees apart and 16.5 wide, leaving gaps of 13.5.
            const float halfWidth = Pi / Beams * 0.55f;
            // Lengths alternate between 256 and about 200 pixels, which needs an even number of
            // beams to close evenly.
            const float reach = Size / 2.0f * (i % 2 == 0 ? 1.0f : 0.78f);
            const Vec2 left{centre.x + std::cos(middle - halfWidth) * reach,
                            centre.y + std::sin(middle - halfWidth) * reach};
            const Vec2 right{centre.x + std::cos(middle + halfWidth) * reach,
                             centre.y + std::sin(middle + halfWidth) * reach};
            canvas.Triangle(centre, left, right, WithAlpha(Rgb(255, 236, 150), 0.8f));
        }
        canvas.ClipToCircle(centre, Size / 2.0f);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ProgressBarPicture() {
    static const SpritePtr made = [] {
        constexpr int Width = 512;
        constexpr int Height = 64;
        Canvas canvas("Pictures/ProgressBar", Width, Height);
        // A margin of 2 pixels stays free, and the corner radius equals the half height, 30, so
        // both ends are half circles.
        canvas.Box({Width / 2.0f, Height / 2.0f}, {Width / 2.0f - 2, Height / 2.0f - 2},
                   Height / 2.0f - 2, {1, 1, 1, 1});
        return AsSprite(canvas.Finish());
    }();
    return made;
}

}  // namespace Crashyard::Art
