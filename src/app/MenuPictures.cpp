/*
 * Draws the icons and the notice plate of the menu with code, each on its own canvas. Small
 * helpers paint the shared shapes (speaker, phone, metronome, slash) in a given colour, so an on
 * picture and its off picture differ only in colour and added marks. Each public function keeps
 * its sprite in a function-local static: the first call draws it, later calls return the same one.
 * Shapes painted later cover earlier ones, so the order of the drawing calls matters. Coordinates
 * are in pixels, with y growing downwards.
 */
#include "app/MenuPictures.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "app/art/ArtKit.h"
#include "app/art/Canvas.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// Many shapes below use fixed coordinates laid out for 128 pixels, so changing this number alone
// would not scale them.
constexpr int Size = 128;
constexpr float Pi = std::numbers::pi_v<float>;
constexpr Vec2 Centre{Size / 2.0f, Size / 2.0f};
constexpr ColorRgba White{1, 1, 1, 1};
constexpr ColorRgba Gold = Rgb(255, 200, 40);
constexpr ColorRgba SwitchOn = Rgb(80, 220, 110);
// Colours only the slash; the switched-off shapes under it are grey.
constexpr ColorRgba SwitchOff = Rgb(225, 70, 60);

// A positive angle turns towards the bottom of the picture, as y grows downwards: around Centre
// with radius 44, a quarter turn gives (64, 108), straight below.
Vec2 OnCircle(Vec2 centre, float radius, float radians) {
    return {centre.x + std::cos(radians) * radius, centre.y + std::sin(radians) * radius};
}

// Part of a circle as short strokes, from `from` to `to` radians (clockwise on the picture).
void Arc(Canvas& canvas, Vec2 centre, float radius, float from, float to, float width,
         ColorRgba color) {
    // Each stroke starts where the one before it ended, so the curve has no gaps, and the last one
    // ends exactly at `to` (12/12 of the way). A half circle gets strokes of 15 degrees each.
    constexpr int Steps = 12;
    for (int i = 0; i < Steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / Steps;
        const float b = from + (to - from) * static_cast<float>(i + 1) / Steps;
        canvas.Line(OnCircle(centre, radius, a), OnCircle(centre, radius, b), width, color);
    }
}

// The cone's tip at x 30 lies inside the box, which spans x 20 to 48, so the two join into one
// shape. Its wide end is at x 70, where the sound waves are centred.
void Speaker(Canvas& canvas, ColorRgba color) {
    canvas.Box({34, 64}, {14, 18}, 4, color);
    canvas.Triangle({30, 64}, {70, 24}, {70, 104}, color);
}

// Box takes half sizes: the body spans y 24 to 104 and the dark screen y 34 to 94, which leaves a
// strip at the bottom for the round button at y 98.
void Phone(Canvas& canvas, ColorRgba color) {
    canvas.Box(Centre, {24, 40}, 8, color);
    canvas.Box(Centre, {17, 30}, 3, Rgb(40, 46, 80));
    canvas.Circle({64, 98}, 3, color);
}

// A zigzag 8 pixels wide, its ends at y 40 and 88 so that it is centred on the phone's height; `x`
// is its left edge.
void Wiggle(Canvas& canvas, float x, ColorRgba color) {
    canvas.Line({x, 40}, {x + 8, 52}, 5, color);
    canvas.Line({x + 8, 52}, {x, 64}, 5, color);
    canvas.Line({x, 64}, {x + 8, 76}, 5, color);
    canvas.Line({x + 8, 76}, {x, 88}, 5, color);
}

void Metronome(Canvas& canvas, ColorRgba color) {
    canvas.Triangle({64, 12}, {28, 108}, {100, 108}, color);
    canvas.Triangle({64, 34}, {44, 96}, {84, 96}, Rgb(40, 46, 80));
    canvas.Box({64, 110}, {42, 7}, 3, color);
    // The arm swung to one side, its weight near the top.
    canvas.Line({64, 96}, {92, 30}, 7, color);
    // Turned by -67 degrees to lie along the arm, which rises 66 pixels while going 28 to the
    // right.
    canvas.Box({86, 46}, {9, 6}, 2, color, -67);
}

// Has to be drawn last, or the shape it crosses out would cover it.
void Slash(Canvas& canvas) {
    canvas.Line({20, 20}, {108, 108}, 12, SwitchOff);
}

}  // namespace

SpritePtr SettingsPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/Settings", Size, Size);
        for (int tooth = 0; tooth < 8; ++tooth) {
            const float angle = Pi / 4 * static_cast<float>(tooth);
            // The position takes radians and the box's turn takes degrees. Tooth 2, for example,
            // sits at half of Pi below the centre and is turned by 90 degrees, so each tooth
            // points outwards.
            canvas.Box(OnCircle(Centre, 44, angle), {12, 10}, 3, White, angle * 180.0f / Pi);
        }
        // A ring, so the gear has its hole.
        canvas.Ring(Centre, 28, 22, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ShopPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/Shop", Size, Size);
        // From Pi to 2 Pi runs over the top, from (42, 46) through (64, 24) to (86, 46). The bag's
        // box begins at y 44 and is painted afterwards, so it hides the ends of the handle.
        Arc(canvas, {64, 46}, 22, Pi, 2 * Pi, 9, White);
        canvas.Box({64, 80}, {46, 36}, 8, White);
        canvas.Circle({44, 62}, 5, Rgb(240, 140, 40));
        canvas.Circle({84, 62}, 5, Rgb(240, 140, 40));
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ChallengePicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/Challenge", Size, Size);
        // Two bats crossed: the game of the strongest opponent.
        canvas.Line({22, 106}, {100, 22}, 16, Rgb(190, 120, 60));
        canvas.Line({106, 106}, {28, 22}, 16, Rgb(230, 170, 90));
        // The grips follow the lower end of each bat and are narrower than it, so they must come
        // after both bats to be seen.
        canvas.Line({22, 106}, {40, 86}, 9, Rgb(90, 50, 30));
        canvas.Line({106, 106}, {88, 86}, 9, Rgb(90, 50, 30));
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr LeaderboardPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/Leaderboard", Size, Size);
        // The three steps share a bottom edge at y 112 (88 + 24, 72 + 40, 96 + 16). To change a
        // step's height, move its centre as well.
        canvas.Box({30, 88}, {16, 24}, 3, Rgb(200, 205, 220));
        canvas.Box({64, 72}, {16, 40}, 3, Gold);
        canvas.Box({98, 96}, {16, 16}, 3, Rgb(220, 140, 80));
        canvas.Circle({64, 18}, 10, Gold);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr NoticePicture() {
    static const SpritePtr made = [] {
        constexpr int Width = 512;
        constexpr int Height = 128;
        Canvas canvas("Pictures/Notice", Width, Height);
        canvas.Box({Width / 2.0f, Height / 2.0f}, {Width / 2.0f - 2, Height / 2.0f - 2}, 40,
                   Rgb(200, 50, 50));
        // The inner plate is 8 pixels smaller on each side and its corner radius is 8 less, which
        // keeps the darker rim equally wide around the corners.
        canvas.Box({Width / 2.0f, Height / 2.0f}, {Width / 2.0f - 10, Height / 2.0f - 10}, 32,
                   Rgb(235, 75, 65));
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr AudioOnPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/AudioOn", Size, Size);
        Speaker(canvas, SwitchOn);
        // Both waves are centred on the speaker's mouth and span 45 degrees up and down from
        // straight right.
        Arc(canvas, {70, 64}, 22, -Pi / 4, Pi / 4, 7, SwitchOn);
        Arc(canvas, {70, 64}, 40, -Pi / 4, Pi / 4, 7, SwitchOn);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr AudioOffPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/AudioOff", Size, Size);
        Speaker(canvas, Rgb(150, 150, 165));
        Slash(canvas);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr VibrationOnPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/VibrationOn", Size, Size);
        Phone(canvas, SwitchOn);
        // The phone spans x 40 to 88, so wiggles at 14 to 22 and 106 to 114 leave 18 pixels on
        // either side.
        Wiggle(canvas, 14, SwitchOn);
        Wiggle(canvas, 106, SwitchOn);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr VibrationOffPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/VibrationOff", Size, Size);
        Phone(canvas, Rgb(150, 150, 165));
        Slash(canvas);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr TimingTickOnPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/TimingTickOn", Size, Size);
        Metronome(canvas, SwitchOn);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr TimingTickOffPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Icons/TimingTickOff", Size, Size);
        Metronome(canvas, Rgb(150, 150, 165));
        Slash(canvas);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

}  // namespace Crashyard::Art
