/*
 * Draws the square pictures of skins and bats and keeps them for reuse. SkinPortrait and
 * BatPicture check the id, look in a static array and draw when that id's slot is still empty. A
 * portrait is built in layers on a Canvas: two background discs, one painter chosen by the look's
 * feature, then a round clip and a border. The painters share helpers for shoulders, head and
 * face, and later shapes cover earlier ones, so call order decides what shows. A bat is instead
 * computed pixel by pixel from its outline and a paint function.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/art/ArtKit.h"
#include "app/art/BatLooks.h"
#include "app/art/Canvas.h"
#include "app/art/MatchArt.h"
#include "app/art/SkinLook.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// The painters below use plain pixel coordinates for this size, with y growing downwards. Changing
// it alone would leave the drawings at their old place and scale.
constexpr int PictureSize = 128;
// With HeadSize this puts the head at x 34 to 94 and y 30 to 90. Hats, eyes and mouths are placed
// by fixed numbers that fit this circle, so they have to move along with it.
constexpr Vec2 HeadCentre{64, 60};
constexpr float HeadSize = 30;

constexpr ColorRgba Ink = Rgb(26, 22, 30);
constexpr ColorRgba White = Rgb(252, 252, 252);

// The eyes sit 12 pixels either side of the middle line x = 64. The order white, pupil, glint
// matters, as each is painted over the one before; y lets a mask or a muzzle shift the pair.
void Eyes(Canvas& canvas, float y = 62) {
    for (const float x : {52.0f, 76.0f}) {
        canvas.Ellipse({x, y}, {6.0f, 7.0f}, White);
        canvas.Circle({x, y + 1.0f}, 3.6f, Ink);
        canvas.Circle({x + 1.2f, y - 0.6f}, 1.2f, White);
    }
}

void Brows(Canvas& canvas, ColorRgba color, float y = 50) {
    canvas.Line({46, y + 1}, {57, y - 1}, 3.0f, color);
    canvas.Line({71, y - 1}, {82, y + 1}, 3.0f, color);
}

void Smile(Canvas& canvas, ColorRgba color = Rgb(150, 40, 50)) {
    canvas.Line({56, 76}, {60, 79}, 2.6f, color);
    canvas.Line({60, 79}, {68, 79}, 2.6f, color);
    canvas.Line({68, 79}, {72, 76}, 2.6f, color);
}

// The plain face: eyes, brows in a darker hair colour, nose and smile. Painters whose hat or hair
// reaches the forehead call it after that part, or the brows would be covered.
void Face(Canvas& canvas, const SkinLook& look) {
    Eyes(canvas);
    Brows(canvas, Shade(look.hair, 0.8f));
    canvas.Circle({64, 69}, 2.6f, Shade(look.skin, 0.85f));
    Smile(canvas);
}

// The neck spans y 80 to 96 and the shirt starts at y 92, so the shirt hides the neck's lower end.
// Call this before Head, which covers the neck's top. Passing one colour twice gives a covered
// neck or bare shoulders.
void Shoulders(Canvas& canvas, ColorRgba shirt, ColorRgba skin) {
    canvas.Box({64, 88}, {8, 8}, 2, skin);
    canvas.Ellipse({64, 122}, {46, 30}, shirt);
}

// The ears are centred on the head's left and right edge and drawn first, so the head hides their
// inner halves. Looks with hair or a skull in that place pass false.
void Head(Canvas& canvas, ColorRgba skin, bool ears = true) {
    if (ears) {
        canvas.Circle({HeadCentre.x - HeadSize, 62}, 6, Shade(skin, 0.92f));
        canvas.Circle({HeadCentre.x + HeadSize, 62}, 6, Shade(skin, 0.92f));
    }
    canvas.Circle(HeadCentre, HeadSize, skin);
}

void Cap(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    Head(canvas, look.skin);
    canvas.Box({38, 58}, {3, 8}, 1, look.hair);
    canvas.Box({90, 58}, {3, 8}, 1, look.hair);
    // The dome reaches down to y 60 (42 + 18) while the eyes begin at y 55, which is why Face
    // comes last here.
    canvas.Ellipse({64, 42}, {33, 18}, look.shirt);
    canvas.Box({64, 48}, {31, 4}, 3, Shade(look.shirt, 0.8f));
    canvas.Circle({64, 36}, 6, look.accent);
    Face(canvas, look);
}

// Head is not used: a circle 2 pixels wider in the shirt's colour wraps the whole head, without
// ears, and a slot of skin from y 52 to 70 is laid on it for the eyes. The slanted lines stand in
// for Brows, and the sash goes last to cross the chest.
void NinjaMask(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.shirt);
    canvas.Circle(HeadCentre, HeadSize + 2, look.shirt);
    canvas.Box({64, 61}, {25, 9}, 4, look.skin);
    Eyes(canvas, 61);
    canvas.Line({45, 51}, {58, 55}, 3.5f, Ink);
    canvas.Line({70, 55}, {83, 51}, 3.5f, Ink);
    canvas.Box({64, 43}, {33, 5}, 2, look.accent);
    canvas.Line({95, 43}, {110, 52}, 5, look.accent);
    canvas.Line({95, 45}, {106, 60}, 5, look.accent);
    canvas.Line({26, 120}, {106, 88}, 6, look.accent);
}

void BasketballJersey(Canvas& canvas, const SkinLook& look) {
    // Skin colour is passed as the shirt, so the shoulders are bare; the jersey is a narrower
    // ellipse on top, 30 pixels to each side against 46, which leaves the arms showing.
    Shoulders(canvas, look.skin, look.skin);
    canvas.Ellipse({64, 124}, {30, 28}, look.shirt);
    canvas.Line({48, 100}, {64, 112}, 4, look.accent);
    canvas.Line({64, 112}, {80, 100}, 4, look.accent);
    Head(canvas, look.skin);
    canvas.Ellipse({64, 40}, {30, 14}, look.hair);
    canvas.Box({64, 46}, {31, 4}, 2, White);
    Face(canvas, look);
    // The ball is painted after the body and the face, so it lies in front of the shoulder.
    canvas.Circle({97, 101}, 15, Rgb(240, 110, 20));
    canvas.Line({82, 101}, {112, 101}, 2, Rgb(40, 20, 10));
    canvas.Line({97, 86}, {97, 116}, 2, Rgb(40, 20, 10));
}

void JokerGrin(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    canvas.Box({64, 108}, {9, 14}, 3, Rgb(60, 170, 70));
    Head(canvas, look.skin);
    for (int i = 0; i < 7; ++i) {
        // Seven curls form an arch over the forehead: the middle one (i = 3) is at y 36, the outer
        // ones (i = 0 and 6) at y 48, with x running from 34 to 94, the width of the head.
        canvas.Circle({34.0f + 10.0f * i, 36.0f + 4.0f * std::abs(i - 3)}, 9, look.hair);
    }
    // The dark patches must come before Eyes, as they are larger than the eyes and would cover
    // them. Face is not called, because the wide three-part grin replaces its smile.
    canvas.Circle({52, 62}, 9, Rgb(70, 70, 120));
    canvas.Circle({76, 62}, 9, Rgb(70, 70, 120));
    Eyes(canvas);
    canvas.Circle({64, 69}, 2.6f, Shade(look.skin, 0.85f));
    canvas.Line({46, 72}, {54, 80}, 4, look.accent);
    canvas.Line({54, 80}, {74, 80}, 5, look.accent);
    canvas.Line({74, 80}, {82, 72}, 4, look.accent);
}

void Stripes(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    for (int band = 0; band < 3; ++band) {
        // The chest bands at y 100, 110 and 120 come before Head, so the head stays in front of
        // them.
        canvas.Box({64, 100.0f + 10.0f * band}, {44, 2.5f}, 1, look.accent);
    }
    Head(canvas, look.skin);
    Face(canvas, look);
    for (int band = 0; band < 4; ++band) {
        const float y = 47.0f - 7.0f * band;
        const float half = 32.0f - 4.0f * band * band;
        canvas.Box({64, y}, {half, 3.6f}, 2, band % 2 ? look.accent : look.shirt);
    }
    canvas.Circle({64, 18}, 7, look.accent);
}

// The skin colour serves as the colour of bone: ribs and spine are drawn in it over the shirt, and
// the jaw box widens the bottom of the skull. Ink sockets and a triangle replace Eyes and the
// nose.
void Bones(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    for (int rib = 0; rib < 3; ++rib) {
        canvas.Line({44, 100.0f + 9.0f * rib}, {84, 100.0f + 9.0f * rib}, 3, look.skin);
    }
    canvas.Line({64, 96}, {64, 126}, 4, look.skin);
    Head(canvas, look.skin, false);
    canvas.Box({64, 80}, {18, 8}, 3, look.skin);
    canvas.Circle({51, 60}, 8, Ink);
    canvas.Circle({77, 60}, 8, Ink);
    canvas.Triangle({64, 66}, {60, 73}, {68, 73}, Ink);
    canvas.Box({64, 80}, {14, 3}, 1, Ink);
    for (int tooth = 0; tooth < 5; ++tooth) {
        // Five upright lines at x 56, 60, 64, 68 and 72 cut the dark mouth into teeth. They reach
        // from y 77 to 83, the height of the mouth box.
        canvas.Line({56.0f + 4.0f * tooth, 77}, {56.0f + 4.0f * tooth, 83}, 1.2f, Ink);
    }
}

void NinjaHeadband(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    canvas.Ellipse({64, 124}, {40, 14}, Rgb(34, 34, 40));
    for (int spike = 0; spike < 9; ++spike) {
        // The spikes fan from 0.95 to 2.05 Pi, over the top of the head, since a negative sine
        // points up in the picture. Spike 4 has the angle 1.5 Pi and its tip at (64, 16).
        const float angle = Pi * (0.95f + 1.1f * static_cast<float>(spike) / 8.0f);
        const Vec2 tip{64 + 46 * std::cos(angle), 58 + 42 * std::sin(angle)};
        // A vector across the spike's direction, 10 pixels long; adding and subtracting it at (64,
        // 54) gives a base 20 pixels wide. Head is drawn afterwards and hides these bases.
        const Vec2 side{-std::sin(angle) * 10, std::cos(angle) * 10};
        canvas.Triangle(tip, {64 + side.x, 54 + side.y}, {64 - side.x, 54 - side.y}, look.hair);
    }
    Head(canvas, look.skin);
    Face(canvas, look);
    canvas.Box({64, 44}, {31, 5}, 2, look.accent);
    canvas.Box({64, 44}, {10, 4}, 1, Rgb(170, 176, 186));
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            canvas.Line({64 + side * 17, 68.0f + 4.0f * i}, {64 + side * 26, 67.0f + 5.0f * i},
                        1.4f, Rgb(120, 70, 50));
        }
    }
}

// No head or face is drawn, because the dark visor fills the place where they would be. The small
// pale ellipse is a reflection and has to follow the visor.
void SpaceHelmet(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.shirt);
    canvas.Circle({64, 60}, 40, look.shirt);
    canvas.Ellipse({64, 62}, {29, 23}, Rgb(30, 44, 90));
    canvas.Ellipse({52, 52}, {8, 4}, Rgb(200, 220, 255));
    canvas.Box({64, 100}, {24, 3}, 1, look.accent);
}

void BunnyEars(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    for (const float side : {-1.0f, 1.0f}) {
        // The ears go before Head so that their lower ends, down to y 46, disappear behind it.
        canvas.Ellipse({64 + side * 14, 22}, {8, 24}, look.shirt);
        canvas.Ellipse({64 + side * 14, 24}, {4, 18}, Rgb(255, 150, 190));
    }
    Head(canvas, look.skin, false);
    // The eyes are raised from 62 to 58 to make room for the white muzzle, which starts at y 66.
    Eyes(canvas, 58);
    canvas.Ellipse({64, 74}, {12, 8}, White);
    canvas.Circle({64, 69}, 3.6f, Rgb(240, 90, 140));
    canvas.Box({61.5f, 80}, {2, 3}, 1, White);
    canvas.Box({66.5f, 80}, {2, 3}, 1, White);
}

void LongCoat(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    canvas.Line({54, 96}, {62, 124}, 4, Rgb(60, 62, 60));
    canvas.Line({74, 96}, {66, 124}, 4, Rgb(60, 62, 60));
    Head(canvas, look.skin);
    canvas.Ellipse({64, 38}, {31, 14}, look.hair);
    // Dark lenses take the place of Eyes and Brows, joined by a bridge; the accent dot is a glint
    // on the left lens and must be painted after it.
    canvas.Ellipse({52, 61}, {9, 6}, Rgb(8, 10, 8));
    canvas.Ellipse({76, 61}, {9, 6}, Rgb(8, 10, 8));
    canvas.Line({60, 60}, {68, 60}, 2, Rgb(8, 10, 8));
    canvas.Circle({49, 59}, 1.5f, look.accent);
    canvas.Line({58, 78}, {70, 78}, 2.4f, Rgb(150, 40, 50));
}

void LabCoat(Canvas& canvas, const SkinLook& look) {
    Shoulders(canvas, look.shirt, look.skin);
    canvas.Triangle({52, 96}, {76, 96}, {64, 126}, look.accent);
    for (int spike = 0; spike < 7; ++spike) {
        // Seven spikes run from 0.8 to 2.2 Pi and share one base from (56, 48) to (72, 48), so the
        // hair bursts from a single spot that Head then covers. Spike 3 points straight up, to
        // (64, 12).
        const float angle = Pi * (0.8f + 1.4f * static_cast<float>(spike) / 6.0f);
        const Vec2 tip{64 + 48 * std::cos(angle), 52 + 40 * std::sin(angle)};
        canvas.Triangle(tip, {56, 48}, {72, 48}, look.hair);
    }
    Head(canvas, look.skin);
    Eyes(canvas);
    canvas.Line({44, 50}, {84, 50}, 4, Shade(look.hair, 0.7f));
    canvas.Circle({64, 69}, 2.6f, Shade(look.skin, 0.85f));
    canvas.Line({56, 78}, {72, 77}, 2.4f, Rgb(150, 40, 50));
}

void Afro(Canvas& canvas, const SkinLook& look) {
    // The hair is the first layer here: a circle of radius 44 that would hide the face and neck if
    // it came later. The earrings are last, at the sides of the head.
    canvas.Circle({64, 46}, 44, look.hair);
    Shoulders(canvas, look.shirt, look.skin);
    Head(canvas, look.skin, false);
    Face(canvas, look);
    canvas.Ring({33, 76}, 5, 2, look.accent);
    canvas.Ring({95, 76}, 5, 2, look.accent);
}

void BobAndDress(Canvas& canvas, const SkinLook& look) {
    // The hair is in two parts around the head: this box behind it, down to y 88, and a fringe in
    // front, which ends at y 49, above the eyes that begin at y 55.
    canvas.Box({64, 58}, {36, 30}, 16, look.hair);
    Shoulders(canvas, look.shirt, look.skin);
    Head(canvas, look.skin, false);
    Eyes(canvas);
    canvas.Circle({64, 69}, 2.6f, Shade(look.skin, 0.85f));
    Smile(canvas);
    canvas.Box({64, 38}, {32, 11}, 8, look.hair);
    canvas.Box({64, 92}, {8, 2}, 1, look.trousers);
}

// Picks the painter by the look's feature. A new SkinFeature needs a case here; without one the
// portrait would be just the coloured discs and the border.
TexturePtr DrawPortrait(int skinId) {
    const SkinLook& look = LookOfSkin(skinId);
    Canvas canvas(std::string("Textures/") + look.name, PictureSize, PictureSize);
    canvas.Circle({64, 64}, 63, Shade(look.color, 0.7f));
    canvas.Circle({64, 64}, 59, Shade(look.color, 1.45f));
    switch (look.feature) {
        case SkinFeature::Cap:
            Cap(canvas, look);
            break;
        case SkinFeature::NinjaMask:
            NinjaMask(canvas, look);
            break;
        case SkinFeature::BasketballJersey:
            BasketballJersey(canvas, look);
            break;
        case SkinFeature::JokerGrin:
            JokerGrin(canvas, look);
            break;
        case SkinFeature::Stripes:
            Stripes(canvas, look);
            break;
        case SkinFeature::Bones:
            Bones(canvas, look);
            break;
        case SkinFeature::NinjaHeadband:
            NinjaHeadband(canvas, look);
            break;
        case SkinFeature::SpaceHelmet:
            SpaceHelmet(canvas, look);
            break;
        case SkinFeature::BunnyEars:
            BunnyEars(canvas, look);
            break;
        case SkinFeature::LongCoat:
            LongCoat(canvas, look);
            break;
        case SkinFeature::LabCoat:
            LabCoat(canvas, look);
            break;
        case SkinFeature::Afro:
            Afro(canvas, look);
            break;
        case SkinFeature::BobAndDress:
            BobAndDress(canvas, look);
            break;
    }
    // The shoulders are wider than the background disc near the bottom, so the clip cuts them to
    // the circle. The ring follows, covering radius 59 to 63, to put the border back over whatever
    // was painted across it.
    canvas.ClipToCircle({64, 64}, 63);
    canvas.Ring({64, 64}, 61, 4, Shade(look.color, 0.7f));
    return canvas.Finish();
}

// What the bat's own shape adds to its paint, drawn flat: the sci-fi bat's glowing rings and the
// stars of the USA bat.
TurnedPaint PicturePaint(int batId) {
    // The returned functions hold their own copy of this paint, because they are called after
    // PicturePaint has returned. Bats without an extra shape get the base paint unchanged.
    TurnedPaint paint = BatPaint(batId);
    if (batId == 9) {
        return [paint](float around, float height, int band) {
            for (const float ring : {0.62f, 0.8f, 0.98f}) {
                // A ring is 0.05 units high: height 0.81 is within 0.025 of 0.8 and glows, while
                // 0.84 falls through to the base paint.
                if (std::abs(height - ring) < 0.025f) {
                    return Rgb(60, 255, 230);
                }
            }
            return height > 1.17f ? Rgb(120, 255, 80) : paint(around, height, band);
        };
    }
    if (batId == 11) {
        return [paint](float around, float height, int band) {
            // The height tests leave two rows, starting at 1.0 and 1.1, with ten stars round the
            // bat. The upper row is shifted by half a star: at around 0.75, height 1.12 gives 7.5
            // + 0.5, remainder 0, a star; height 1.02 gives remainder 0.5, none.
            const bool star =
                height > 0.96f && height < 1.16f &&
                std::fmod(around * 10.0f + (height > 1.06f ? 0.5f : 0.0f), 1.0f) < 0.3f &&
                std::fmod(height, 0.1f) < 0.035f;
            return star ? Rgb(250, 250, 250) : paint(around, height, band);
        };
    }
    return paint;
}

// The bat lying corner to corner, its handle bottom-left, shaded as a rounded surface.
void PaintBat(Texture& picture, int batId) {
    const std::vector<Ring> outline = BatOutline();
    const TurnedPaint paint = PicturePaint(batId);
    const Vec2 handle{18, 110};
    const Vec2 along = {0.7071f, -0.7071f};
    // The tip at height 1.21 lies about 131 pixels along the diagonal, near (110, 18), so the bat
    // just fits the picture.
    const float pixelsPerUnit = 108.0f;
    // Interpolates the radius between the two outline points around a height, which needs the
    // points in rising order. Equal heights would divide by zero, hence the test on span; above
    // the last point the result is 0 and the pixel is skipped.
    const auto radiusAt = [&](float height) {
        for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
            if (height <= outline[i + 1].height) {
                const float span = outline[i + 1].height - outline[i].height;
                const float t = span > 0.0f ? (height - outline[i].height) / span : 0.0f;
                return outline[i].radius + (outline[i + 1].radius - outline[i].radius) * t;
            }
        }
        return 0.0f;
    };
    for (int y = 0; y < PictureSize; ++y) {
        for (int x = 0; x < PictureSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f - handle.x;
            const float py = static_cast<float>(y) + 0.5f - handle.y;
            // Turns the pixel's centre into bat coordinates: the distance along the bat's axis and
            // the signed distance from it, both in the outline's units.
            const float height = (px * along.x + py * along.y) / pixelsPerUnit;
            const float across = (px * along.y - py * along.x) / pixelsPerUnit;
            const float radius = radiusAt(height) * BatThicknessScale;
            // This test must stay ahead of the division by radius further down.
            if (height < 0.0f || height > 1.21f || radius <= 0.0f) {
                continue;
            }
            const float edge = (radius - std::abs(across)) * pixelsPerUnit;
            if (edge <= -0.5f) {
                continue;
            }
            // The front half of the round surface, seen from the side: light from the upper left.
            const float side = std::clamp(across / radius, -1.0f, 1.0f);
            // Maps the visible half of the surface to a turn fraction: side -1 gives 0.5, the
            // middle 0.75 and side 1 gives 1.0. Of ten stars in a row, five can therefore be seen.
            const float around = 0.75f + std::asin(side) / (2.0f * Pi);
            const float light =
                0.75f + 0.35f * std::sqrt(std::max(0.0f, 1.0f - side * side)) - 0.15f * side;
            ColorRgba color = paint(around, height, 0);
            color = Shade(color, std::min(light, 1.0f));
            // The alpha fades over one pixel at the long edges: 0 at half a pixel outside, 0.5 on
            // the edge, 1 from half a pixel inside.
            color.a = std::clamp(edge + 0.5f, 0.0f, 1.0f);
            picture.SetPixel(x, y, color);
        }
    }
    picture.Touch();
}

// Hands over a painter instead of painting here. The lambda takes batId by value, so it does not
// depend on this call's parameter still existing.
TexturePtr DrawBat(int batId) {
    return Texture::Deferred(std::string("Textures/Bat") + BatName(batId), PictureSize, PictureSize,
                             [batId](Texture& picture) { PaintBat(picture, batId); });
}

}  // namespace

TexturePtr SkinPortrait(int skinId) {
    static std::array<TexturePtr, SkinCount> made;
    const int id = CheckedSkinId(skinId);
    // Ids count from 1 and the array from 0, so id 1 uses slot 0 and id 18 slot 17. Index with the
    // checked id, not with the argument. The slot is a reference, so filling it stores the
    // portrait for later calls.
    TexturePtr& slot = made[static_cast<std::size_t>(id - 1)];
    if (!slot) {
        slot = DrawPortrait(id);
    }
    return slot;
}

// Works like SkinPortrait, with one slot for each of the 12 bats; repeated calls for an id return
// the same texture.
TexturePtr BatPicture(int batId) {
    static std::array<TexturePtr, BatCount> made;
    const int id = CheckedBatId(batId);
    TexturePtr& slot = made[static_cast<std::size_t>(id - 1)];
    if (!slot) {
        slot = DrawBat(id);
    }
    return slot;
}

}  // namespace Crashyard::Art
