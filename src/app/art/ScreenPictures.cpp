/*
 * Draws the pictures of the screens, such as result banners, rings, icons and marks, from simple
 * shapes on a Canvas. The picture functions share one pattern: a static local is filled by a
 * lambda on the first call, and later calls return that same sprite. Banners go through Ribbon,
 * which writes its text with Word, which in turn takes its letters from Glyph; the ring pictures
 * share one size and centre. RegisterPortraitSprites is different: it draws nothing itself but
 * registers factories that fetch the skin portraits from SkinPortrait.
 */
#include "app/art/ScreenPictures.h"

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/Canvas.h"
#include "app/art/MatchArt.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr ColorRgba White{1, 1, 1, 1};
constexpr ColorRgba Ink{0.12f, 0.10f, 0.16f, 1};
constexpr ColorRgba Gold = Rgb(255, 200, 40);
constexpr ColorRgba DeepGold = Rgb(205, 140, 20);

// Block letters drawn as strokes on a grid 4 wide and 6 high, enough for the banners' words.
const std::vector<std::vector<Vec2>>& Glyph(char letter) {
    // Each letter is a list of strokes and each stroke a chain of points, with y 0 at the top and
    // 6 at the bottom. A banner with a new letter needs an entry here; lower case has none.
    static const std::map<char, std::vector<std::vector<Vec2>>> glyphs = {
        {'A', {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 3.5f}, {4, 3.5f}}}},
        {'B',
         {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}},
          {{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}}},
        {'C', {{{4, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {4, 6}}}},
        {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
        {'G', {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}}}},
        {'I', {{{2, 0}, {2, 6}}, {{1, 0}, {3, 0}}, {{1, 6}, {3, 6}}}},
        {'L', {{{0, 0}, {0, 6}, {4, 6}}}},
        {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
        {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
        {'O', {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
        {'P', {{{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}}}},
        {'S',
         {{{4, 1},
           {3, 0},
           {1, 0},
           {0, 1},
           {0, 2},
           {1, 3},
           {3, 3},
           {4, 4},
           {4, 5},
           {3, 6},
           {1, 6},
           {0, 5}}}},
        {'T', {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}}},
        {'U', {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}}},
        {'W', {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}}},
        {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
        {'!', {{{2, 0}, {2, 4}}, {{2, 5.9f}, {2, 6}}}},
    };
    // Static because the function returns a reference, which must outlive the call. Unknown
    // characters, the space among them, get this empty list.
    static const std::vector<std::vector<Vec2>> blank;
    const auto found = glyphs.find(letter);
    return found != glyphs.end() ? found->second : blank;
}

// A word centred on `centre`, letters `height` pixels high.
void Word(Canvas& canvas, const std::string& text, Vec2 centre, float height, float stroke,
          ColorRgba color) {
    // A letter is 4 units wide with a gap of 2, so the advance equals the height. The last gap is
    // taken off to centre the word: "EPIC WIN!" at height 50 is 9 x 50 - 16.7 = 433.3 pixels wide
    // and starts at x 103.3 when centred on 320.
    const float unit = height / 6.0f;
    const float advance = 6.0f * unit;
    const float width = advance * static_cast<float>(text.size()) - 2.0f * unit;
    float left = centre.x - width / 2.0f;
    const float top = centre.y - height / 2.0f;
    for (const char letter : text) {
        for (const auto& stroke_ : Glyph(letter)) {
            // Starts at the second point and joins each to the one before it, so a stroke of a
            // single point would draw nothing. This is why the dot of '!' is a very short line.
            for (std::size_t i = 1; i < stroke_.size(); ++i) {
                canvas.Line({left + stroke_[i - 1].x * unit, top + stroke_[i - 1].y * unit},
                            {left + stroke_[i].x * unit, top + stroke_[i].y * unit}, stroke, color);
            }
        }
        // Also done for characters without strokes, which is how a space leaves its gap.
        left += advance;
    }
}

// Ten triangles fan out from the centre, their outer corners switching between the outer and inner
// radius. The quarter turn taken off the angle makes the first tip point straight up.
void Star(Canvas& canvas, Vec2 centre, float outer, float inner, ColorRgba color) {
    constexpr int Points = 5;
    for (int i = 0; i < Points * 2; ++i) {
        const float a0 = std::numbers::pi_v<float> * static_cast<float>(i) / Points -
                         std::numbers::pi_v<float> / 2;
        const float a1 = std::numbers::pi_v<float> * static_cast<float>(i + 1) / Points -
                         std::numbers::pi_v<float> / 2;
        const float r0 = i % 2 == 0 ? outer : inner;
        const float r1 = i % 2 == 0 ? inner : outer;
        canvas.Triangle(centre, {centre.x + std::cos(a0) * r0, centre.y + std::sin(a0) * r0},
                        {centre.x + std::cos(a1) * r1, centre.y + std::sin(a1) * r1}, color);
    }
}

// A ribbon across the lower part of a 640 x 300 result picture, the word on it; the emblem above
// the middle is each picture's own.
void Ribbon(Canvas& canvas, const std::string& word, ColorRgba color, float halfWidth) {
    // The tails come first so that the band hides their inner ends: with halfWidth 260 the band
    // starts at x 60, and the tail shows from 20 to 60.
    const ColorRgba tail = Shade(color, 0.6f);
    canvas.Triangle({20, 170}, {110, 140}, {110, 280}, tail);
    canvas.Triangle({620, 170}, {530, 140}, {530, 280}, tail);
    canvas.Box({320, 210}, {halfWidth, 72}, 18, Shade(color, 0.8f));
    // The inner box is 14 pixels smaller on each side, which leaves the darker box visible as a
    // border.
    canvas.Box({320, 210}, {halfWidth - 14, 58}, 14, color);
    // The same word twice: dark, thicker and 3 pixels down and right as a shadow, then white on
    // top. The text is not scaled to the band, so a longer word needs a smaller height or a wider
    // band.
    Word(canvas, word, {323, 213}, 50, 12, Ink);
    Word(canvas, word, {320, 210}, 50, 9, White);
}

// Shared by the ring pictures and the bomb icon, so that they line up when shown at the same size
// and place.
constexpr int RingSize = 256;
constexpr Vec2 RingCentre{RingSize / 2.0f, RingSize / 2.0f};

void ThickRing(Canvas& canvas) {
    // Covers radius 90 to 126, which leaves 2 pixels to the edge of the picture.
    canvas.Ring(RingCentre, 108, 36, White);
}

// Ten dashes round the circle, each a little longer than the gap after it.
void BrokenRing(Canvas& canvas) {
    constexpr int Dashes = 10;
    constexpr float Radius = 110;
    constexpr float Step = 2 * std::numbers::pi_v<float> / Dashes;
    constexpr int PiecesPerDash = 4;
    for (int dash = 0; dash < Dashes; ++dash) {
        // Dashes begin 36 degrees apart, the first at the top of the circle.
        const float from = Step * static_cast<float>(dash) - std::numbers::pi_v<float> / 2;
        const float length = Step * 0.5f;
        // A dash spans 18 degrees and is made of four straight lines of 4.5 degrees, each under 9
        // pixels long, so that it follows the curve. Fewer pieces would show corners.
        for (int piece = 0; piece < PiecesPerDash; ++piece) {
            const float a = from + length * static_cast<float>(piece) / PiecesPerDash;
            const float b = from + length * static_cast<float>(piece + 1) / PiecesPerDash;
            canvas.Line({RingCentre.x + std::cos(a) * Radius, RingCentre.y + std::sin(a) * Radius},
                        {RingCentre.x + std::cos(b) * Radius, RingCentre.y + std::sin(b) * Radius},
                        28, White);
        }
    }
}

}  // namespace

// Three stars over a golden ribbon, the middle one larger, brighter and 20 pixels higher. Its tip
// is at y 2, so it can hardly grow or rise without being cut off. The stars stand 120 pixels apart
// and their radii add up to 100, so they do not touch.
SpritePtr EpicWinPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/EpicWin", 640, 300);
        for (int i = 0; i < 3; ++i) {
            Star(canvas, {200.0f + 120.0f * static_cast<float>(i), i == 1 ? 60.0f : 80.0f},
                 i == 1 ? 58.0f : 42.0f, i == 1 ? 24.0f : 17.0f, i == 1 ? Gold : DeepGold);
        }
        Ribbon(canvas, "EPIC WIN!", Gold, 260);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

// One star instead of three sets this apart from the epic win. The star's centre at y 70 keeps it
// above the ribbon, whose band starts at y 138.
SpritePtr WinPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Win", 640, 300);
        Star(canvas, {320, 70}, 58, 24, Gold);
        const ColorRgba green = Rgb(60, 190, 80);
        Ribbon(canvas, "YOU WIN!", green, 250);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr TiePicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Tie", 640, 300);
        const ColorRgba blue = Rgb(70, 130, 220);
        // Two bars, one above the other, form an equals sign for the equal score.
        canvas.Box({320, 70}, {60, 12}, 6, White);
        canvas.Box({320, 110}, {60, 12}, 6, White);
        Ribbon(canvas, "TIE!", blue, 250);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr LosePicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Lose", 640, 300);
        const ColorRgba red = Rgb(215, 60, 60);
        // Two crossed strokes form the emblem. Ribbon comes after them, as in the other result
        // pictures, so the band stays in front if an emblem is made larger.
        canvas.Line({280, 50}, {360, 130}, 22, White);
        canvas.Line({360, 50}, {280, 130}, 22, White);
        Ribbon(canvas, "YOU LOSE", red, 260);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr TrophyPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Trophy", 256, 256);
        // The handles are full rings drawn first; the cup then covers their inner halves. The
        // parts below overlap by a few pixels, for example the stem to y 206 and the foot from y
        // 200, so no gaps open between them.
        canvas.Ring({62, 92}, 34, 14, DeepGold);
        canvas.Ring({194, 92}, 34, 14, DeepGold);
        canvas.Ellipse({128, 92}, {72, 80}, Gold);
        canvas.Box({128, 40}, {76, 26}, 6, Gold);
        canvas.Ellipse({108, 80}, {16, 40}, Shade(Gold, 1.25f));
        canvas.Box({128, 180}, {14, 26}, 4, DeepGold);
        canvas.Box({128, 214}, {50, 14}, 5, DeepGold);
        canvas.Box({128, 236}, {66, 12}, 5, Rgb(110, 70, 40));
        Star(canvas, {128, 96}, 26, 11, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

// Sixteen rays, each 11.25 degrees wide with a gap of the same width, so the pattern repeats every
// 22.5 degrees. The rays meet only at the centre, so their half-transparent colour does not build
// up along their sides.
SpritePtr RaysPicture() {
    static const SpritePtr made = [] {
        constexpr int Size = 512;
        constexpr int Rays = 16;
        Canvas canvas("Pictures/Rays", Size, Size);
        const Vec2 centre{Size / 2.0f, Size / 2.0f};
        const float reach = Size / 2.0f;
        for (int i = 0; i < Rays; ++i) {
            const float a0 = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / Rays;
            const float a1 = a0 + std::numbers::pi_v<float> / Rays;
            canvas.Triangle(centre,
                            {centre.x + std::cos(a0) * reach, centre.y + std::sin(a0) * reach},
                            {centre.x + std::cos(a1) * reach, centre.y + std::sin(a1) * reach},
                            WithAlpha(Rgb(255, 230, 120), 0.55f));
        }
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr GlowPicture() {
    static const SpritePtr made = [] {
        constexpr int Size = 256;
        Canvas canvas("Pictures/Glow", Size, Size);
        // Eight faint discs from radius 128 down to 16 lie on top of each other. The rim is
        // covered once and the centre eight times, which makes the glow fall off in steps; more
        // discs would need a lower alpha to keep the same strength.
        for (int i = 8; i >= 1; --i) {
            canvas.Circle({Size / 2.0f, Size / 2.0f}, Size / 2.0f * static_cast<float>(i) / 8.0f,
                          WithAlpha(Rgb(255, 240, 180), 0.12f));
        }
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr BonusGameTitlePicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/BonusGame", 640, 200);
        canvas.Box({320, 100}, {300, 80}, 30, Rgb(140, 60, 200));
        canvas.Box({320, 100}, {286, 66}, 24, Rgb(180, 90, 235));
        // Shadow first, then the golden word 4 pixels up and left of it. At height 58 the ten
        // characters take about 561 pixels, close to the 572 of the inner panel, so there is no
        // room for a larger size.
        Word(canvas, "BONUS GAME", {324, 104}, 58, 13, Ink);
        Word(canvas, "BONUS GAME", {320, 100}, 58, 10, Gold);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ThinRingPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/ThinRing", RingSize, RingSize);
        // Covers radius 113 to 125, inside the outer edge of the thick ring at 126.
        canvas.Ring(RingCentre, 119, 12, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr ThickRingPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/ThickRing", RingSize, RingSize);
        ThickRing(canvas);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr TargetRingPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/TargetRing", RingSize, RingSize);
        ThickRing(canvas);
        // The dot ends at radius 64 and the ring begins at 90, which leaves a clear gap of 26
        // pixels between them.
        canvas.Circle(RingCentre, 64, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr BrokenRingPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/BrokenRing", RingSize, RingSize);
        BrokenRing(canvas);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr BrokenRingCrossPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/BrokenRingCross", RingSize, RingSize);
        BrokenRing(canvas);
        // The cross reaches 38 pixels from the centre in x and y, well inside the dashes, whose
        // inner edge is at about radius 96.
        canvas.Line({90, 90}, {166, 166}, 22, White);
        canvas.Line({166, 90}, {90, 166}, 22, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr BombIconPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/BombIcon", RingSize, RingSize);
        const Vec2 body{116, 148};
        // A pale rim keeps the black body clear of a dark sky or window behind it.
        canvas.Circle(body, 84, Rgb(235, 235, 240));
        canvas.Circle(body, 76, Rgb(28, 28, 36));
        canvas.Ellipse({body.x - 30, body.y - 30}, {18, 12}, Rgb(120, 125, 140));
        // The neck is turned by 45 degrees and sits on the upper right edge of the body. Its pale
        // box goes first and is 6 pixels larger on each side, to continue the rim round it.
        canvas.Box({170, 92}, {20, 16}, 4, Rgb(235, 235, 240), 45);
        canvas.Box({170, 92}, {14, 10}, 3, Rgb(90, 92, 104), 45);
        // The fuse bends up and away, burning at its end.
        canvas.Line({178, 82}, {196, 56}, 9, Rgb(200, 160, 100));
        canvas.Line({196, 56}, {214, 44}, 9, Rgb(200, 160, 100));
        // The flame is three layers from large to small: orange, yellow and a white core. The
        // outer star's tip is at y 0, so a larger flame would be cut by the picture's edge.
        Star(canvas, {218, 40}, 40, 15, Rgb(255, 120, 20));
        Star(canvas, {218, 40}, 26, 10, Rgb(255, 220, 60));
        canvas.Circle({218, 40}, 8, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr DiscPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Disc", 128, 128);
        // Radius 62 in a half width of 64 leaves 2 pixels free, so the round edge is not cut flat
        // by the picture's border.
        canvas.Circle({64, 64}, 62, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr AvatarPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Avatar", 128, 128);
        // A faint disc as background, with a solid head and shoulders on it. The head ends at y 70
        // and the shoulders begin at y 78; the lower part of the shoulders runs past the bottom of
        // the picture.
        canvas.Circle({64, 64}, 62, WithAlpha(White, 0.35f));
        canvas.Circle({64, 46}, 24, White);
        canvas.Ellipse({64, 112}, {42, 34}, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr CheckMarkPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/CheckMark", 128, 128);
        // The same green as the ribbon of WinPicture. The two strokes share the point (56, 90), so
        // they join into one tick.
        canvas.Circle({64, 64}, 60, Rgb(60, 190, 80));
        canvas.Line({34, 66}, {56, 90}, 16, White);
        canvas.Line({56, 90}, {96, 40}, 16, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr FailMarkPicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/FailMark", 128, 128);
        // The same red as the ribbon of LosePicture, and the same disc size as the check mark, so
        // the two can replace each other in a layout.
        canvas.Circle({64, 64}, 60, Rgb(215, 60, 60));
        canvas.Line({40, 40}, {88, 88}, 16, White);
        canvas.Line({88, 40}, {40, 88}, 16, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

SpritePtr FramePicture() {
    static const SpritePtr made = [] {
        Canvas canvas("Pictures/Frame", 512, 128);
        // Four lines instead of a filled box, so the middle stays undrawn. The lines run 12 pixels
        // from the picture's edge and are 14 thick, which leaves about 5 pixels outside them; the
        // strokes share their corner points.
        canvas.Line({12, 12}, {500, 12}, 14, White);
        canvas.Line({500, 12}, {500, 116}, 14, White);
        canvas.Line({500, 116}, {12, 116}, 14, White);
        canvas.Line({12, 116}, {12, 12}, 14, White);
        return AsSprite(canvas.Finish());
    }();
    return made;
}

// Makes the portraits available by path, under "Textures/" and the skin's name. Skins count from 1
// to SkinCount inclusive.
void RegisterPortraitSprites(AssetRegistry& assets) {
    for (int skin = 1; skin <= SkinCount; ++skin) {
        const std::string path = std::string("Textures/") + SkinName(skin);
        // A path that is already registered keeps its asset, so whatever must take precedence has
        // to be registered before this call. The test also lets the function run twice without
        // registering a path again.
        if (!assets.Contains(path)) {
            // The factory holds skin by value, since the loop variable is gone when it runs later.
            // The portrait is requested inside it, so registering alone draws nothing.
            assets.RegisterFactory<Sprite>(path, [skin] {
                auto sprite = std::make_shared<Sprite>();
                // A run of the factory makes a new Sprite, but the texture comes from
                // SkinPortrait's array and is shared with its other users. The name falls back to
                // empty text if there is no texture.
                sprite->texture = SkinPortrait(skin);
                sprite->name = sprite->texture ? sprite->texture->name : "";
                return sprite;
            });
        }
    }
}

}  // namespace Crashyard::Art
