/*
 * Checks text layout, image drawing and tween targets by comparing computed numbers, with nothing
 * rendered to a screen. Most tests build a scene, add one widget with the behaviour under test,
 * then change its settings and read back the result. Table-driven tests reuse that widget for
 * their cases, so each pass sets again whatever the cases vary. Text expectations rest on the
 * headless measure of half the font size per code point, and image expectations on the triangles
 * the image would draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/Utf8.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTweenTargets.h"

using Platform::UiFillMethod;
using Platform::UiFillOrigin;
using Platform::UiImage;
using Platform::UiImageType;
using Platform::UiText;
using Platform::UiVertex;

namespace {

// Asks for a fresh layout on each call, so the result follows the latest text, size and wrap
// settings. A text without lines gives an empty list.
std::vector<std::string> LineTexts(const UiText& text) {
    std::vector<std::string> lines;
    for (const auto& line : text.Layout().lines) {
        lines.push_back(line.text);
    }
    return lines;
}

// Adds half the absolute cross product of two edges per triangle, so winding does not matter, but
// overlapping triangles count twice. The corners (0,0), (4,0), (0,3) give |4 * 3 - 0 * 0| * 0.5 =
// 6.
float Area(const std::vector<UiVertex>& triangles) {
    float area = 0.0f;
    // The bound is written i + 2 < size because size - 2 would wrap round for an empty list, the
    // size being unsigned.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto& a = triangles[i].position;
        const auto& b = triangles[i + 1].position;
        const auto& c = triangles[i + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// The image tests need only the pixel size, from which the aspect ratio follows.
Platform::SpritePtr SpriteOf(int width, int height) {
    auto sprite = std::make_shared<Platform::Sprite>();
    sprite->texture = std::make_shared<Platform::Texture>("Picture", width, height);
    return sprite;
}

}  // namespace

// Decoding and encoding again must give the input minus its ill-formed bytes, with no replacement
// character in their place. Length has to agree with that: the emoji case is five bytes but two
// code points.
TEST(Utf8, DropsIllFormedSequencesWhole) {
    struct Case {
        std::string input;
        std::string kept;
        std::size_t length;
    };
    // A hex escape takes in as many hex digits as follow it, so the literal with \xFF is split
    // before its "b", which would otherwise be read as part of the escape.
    const std::vector<Case> cases = {
        {"h\xC3\xA9llo", "h\xC3\xA9llo", 5},            // é, two bytes
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!", 2},  // an emoji, four bytes
        {"a\xFF"
         "b",
         "ab", 2},                      // a byte that never starts anything
        {"ok\xE2\x82", "ok", 2},        // a character cut off at the end
        {"\xC0\xAFx", "x", 1},          // an overlong '/'
        {"\xED\xA0\x80x", "x", 1},      // a surrogate
        {"\xF4\x90\x80\x80x", "x", 1},  // past U+10FFFF
        {"\x80\x80y", "y", 1},          // stray continuation bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::Utf8::Encode(Platform::Utf8::Decode(c.input)), c.kept) << c.input;
        EXPECT_EQ(Platform::Utf8::Length(c.input), c.length) << c.input;
    }
}

// Ten code points fit a line. "hello world" would need eleven, so the break falls after "hello"
// and swallows the space, while "unlock all" fits with exactly ten. A space after an explicit
// newline is kept, as in " game".
TEST(UiText, WrapsAtSpacesCutsLongWordsAndTruncatesBelowTheRectangle) {
    struct Case {
        std::string text;
        Platform::UiWrapMode wrap;
        float height;
        std::vector<std::string> lines;
    };
    using Platform::UiWrapMode;
    // Font size 20 measures 10 units a code point headless; the label is 100 wide.
    const std::vector<Case> cases = {
        {"hello world foo", UiWrapMode::Wrap, 200, {"hello", "world foo"}},
        {"abcdefghijkl", UiWrapMode::Wrap, 200, {"abcdefghij", "kl"}},
        {"Win and unlock all \n game characters",
         UiWrapMode::Wrap,
         200,
         {"Win and", "unlock all", " game", "characters"}},
        {"hello world foo", UiWrapMode::Overflow, 200, {"hello world foo"}},
        {"hello world foo", UiWrapMode::Wrap, 30, {"hello"}},  // one 24-unit line fits
        {"", UiWrapMode::Wrap, 200, {}},
    };
    UiTestScene scene;
    auto& object = scene.Widget("Label", nullptr, 0, 0, 100, 200);
    auto& text = object.AddBehaviour<UiText>();
    text.SetFontSize(20);
    // Lines that do not fit whole are dropped. At height 30 the second line would end at 48, so
    // one line remains; at 200 there is room for eight.
    text.SetVerticalOverflow(Platform::UiVerticalOverflow::Truncate);
    for (const Case& c : cases) {
        // The label is shared by the cases, so height, wrap mode and text are set each time and
        // nothing carries over from the case before.
        object.GetBehaviour<Platform::UiRect>()->SetSizeDelta({100, c.height});
        text.SetWrapMode(c.wrap);
        text.SetText(c.text);
        EXPECT_EQ(LineTexts(text), c.lines) << c.text;
    }
}

TEST(UiText, AlignsLinesAndMeasuresCodePointsNotBytes) {
    UiTestScene scene;
    auto& object = scene.Widget("Label", nullptr, 0, 0, 100, 60);
    auto& text = object.AddBehaviour<UiText>();
    text.SetFontSize(20);
    text.SetAlignment(Platform::UiHorizontalAlign::Center, Platform::UiVerticalAlign::Middle);
    text.SetText("hello world foo");

    const Platform::UiTextLayout layout = text.Layout();
    // The checks below index two lines, so the test must stop here if there are fewer.
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lineHeight, 24);
    EXPECT_FLOAT_EQ(layout.lines[0].x, 25);  // "hello" is 50 wide
    EXPECT_FLOAT_EQ(layout.lines[0].y, 6);   // two lines of 24 centred in 60
    // "world foo" is 90 wide, which leaves (100 - 90) / 2 on each side.
    EXPECT_FLOAT_EQ(layout.lines[1].x, 5);
    EXPECT_FLOAT_EQ(layout.lines[1].y, 30);

    EXPECT_FLOAT_EQ(text.MeasureWidth("\xF0\x9F\x98\x80\xC3\xA9"), 20);  // emoji + é
    // The preferred width is that of the unwrapped text, 15 code points of 10, while the preferred
    // height counts the two lines it wraps to at the present width.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 150);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 48);
}

// The size shrinks by the tighter of the two ratios: 100 / 150 for fifteen letters, 30 / 48 for
// two lines. At the minimum of 10 a code point is 5 wide, so twenty places fit, nineteen of them
// for text and one for the ellipsis. A space or joiners at the end of those nineteen are removed,
// which is why the last two cases keep eighteen and seventeen letters.
TEST(UiText, ShrinksToFitItsBoxDownToTheMinimumThenCutsWithAnEllipsis) {
    struct Case {
        std::string text;
        float drawnSize;
        std::vector<std::string> lines;
    };
    // The label is 100 wide and 30 tall; a code point measures half the font size headless, a
    // line 1.2 times it. Font size 20, smallest 10.
    const std::vector<Case> cases = {
        {"hello", 20, {"hello"}},                                     // fits as it is
        {"abcdefghijklmno", 20 * 100 / 150.0f, {"abcdefghijklmno"}},  // 150 wide at 20
        {"ab\ncd", 20 * 30 / 48.0f, {"ab", "cd"}},                    // two lines of 24 in 30
        {"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghijklmnopqrs\u2026"}},
        // A cut drops the space and the joiner of an emoji before the ellipsis.
        {"abcdefghijklmnopqr stuvwx", 10, {"abcdefghijklmnopqr\u2026"}},
        {"abcdefghijklmnopq\u200d\u200dxyzxyz", 10, {"abcdefghijklmnopq\u2026"}},
    };
    UiTestScene scene;
    auto& object = scene.Widget("Name", nullptr, 0, 0, 100, 30);
    auto& text = object.AddBehaviour<UiText>();
    text.SetFontSize(20);
    text.SetShrinkToFit(10);
    for (const Case& c : cases) {
        text.SetText(c.text);
        const Platform::UiTextLayout layout = text.Layout();
        // The size is compared with a tolerance because it comes out of a division, such as 20 *
        // 100 / 150. The layout and the text must report the same one.
        EXPECT_NEAR(layout.fontSize, c.drawnSize, 1e-3f) << c.text;
        EXPECT_NEAR(text.DrawnFontSize(), c.drawnSize, 1e-3f) << c.text;
        EXPECT_EQ(LineTexts(text), c.lines) << c.text;
        for (const auto& line : layout.lines) {
            EXPECT_LE(line.x + line.width, 100.0f + 1e-3f) << c.text;
            EXPECT_GE(line.x, -1e-3f) << c.text;
        }
    }
    // Widths are measured at the size the text is drawn at, as the caret of a name field needs.
    text.SetText("abcdefghijklmno");
    // The text is drawn at 13.33, so three code points measure 3 * 6.67 = 20.
    EXPECT_NEAR(text.MeasureWidth("abc"), 20.0f, 1e-3f);
    // Zero turns shrinking off. The size returns to 20 and the text wraps after ten letters again;
    // both lines stay although the box is 30 tall, since truncation was not asked for here.
    text.SetShrinkToFit(0);
    EXPECT_FLOAT_EQ(text.MeasureWidth("abc"), 30.0f);
    EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"abcdefghij", "klmno"}));
}

TEST(UiImage, PreservesTheSpritesAspectInsideItsRectangle) {
    UiTestScene scene;
    auto& object = scene.Widget("Portrait", nullptr, 0, 0, 300, 300);
    // The draw box is relative to the pivot, so a centred pivot makes it start at -150 on both
    // axes.
    object.GetBehaviour<Platform::UiRect>()->SetPivot({0.5f, 0.5f});
    auto& image = object.AddBehaviour<UiImage>();
    image.SetSprite(SpriteOf(200, 100));
    EXPECT_EQ(image.DrawBox(), (Platform::UiBox{-150, -150, 300, 300}));
    // The sprite is twice as wide as tall, so the width of 300 is the limit. The height becomes
    // 150, centred from -75 to 75.
    image.SetPreserveAspect(true);
    EXPECT_EQ(image.DrawBox(), (Platform::UiBox{-150, -75, 300, 150}));
    EXPECT_FLOAT_EQ(Area(image.Triangles()), 300 * 150);
}

// The drawn area must be the fill amount times 160000. The radial amounts are multiples of an
// eighth because, in a square, a sweep from the middle of a side covers a share equal to its angle
// at those steps: an eighth is a triangle of 200 * 200 / 2 = 20000. At angles between them area
// and angle do not match, so a new radial case should keep to eighths.
TEST(UiImage, FillsTheShareOfItsAreaGivenByTheFillAmount) {
    struct Case {
        UiFillMethod method;
        UiFillOrigin origin;
        float amount;
    };
    const std::vector<Case> cases = {
        {UiFillMethod::Horizontal, UiFillOrigin::Left, 0.3f},
        {UiFillMethod::Horizontal, UiFillOrigin::Right, 0.7f},
        {UiFillMethod::Vertical, UiFillOrigin::Bottom, 0.5f},
        {UiFillMethod::Radial360, UiFillOrigin::Bottom, 0.125f},
        {UiFillMethod::Radial360, UiFillOrigin::Top, 0.5f},
        {UiFillMethod::Radial360, UiFillOrigin::Left, 0.75f},
        {UiFillMethod::Radial360, UiFillOrigin::Right, 1.0f},
        {UiFillMethod::Radial360, UiFillOrigin::Bottom, 0.0f},
    };
    UiTestScene scene;
    auto& object = scene.Widget("Bar", nullptr, 0, 0, 400, 400);
    auto& image = object.AddBehaviour<UiImage>();
    image.SetType(UiImageType::Filled);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        EXPECT_NEAR(Area(image.Triangles()), 400 * 400 * c.amount, 1.0f)
            << static_cast<int>(c.method) << " from " << static_cast<int>(c.origin) << " at "
            << c.amount;
    }
    // An amount above the range is stored as 1, not kept and cut later at drawing.
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST(UiImage, FillsStartAtTheirOrigin) {
    UiTestScene scene;
    auto& object = scene.Widget("Bar", nullptr, 0, 0, 400, 100);
    auto& image = object.AddBehaviour<UiImage>();
    image.SetType(UiImageType::Filled);
    // Neither method nor origin is set, so this part also pins the defaults: horizontal, from the
    // left.
    image.SetFillAmount(0.25f);
    for (const UiVertex& v : image.Triangles()) {
        EXPECT_LE(v.position.x, 100.0f);  // the left quarter
        // The texture coordinates are cut along with the shape, so the picture is revealed and not
        // squeezed into the filled part.
        EXPECT_LE(v.uv.x, 0.25f);
    }
    // A quarter of a clockwise sweep from the bottom covers the bottom-left quarter.
    image.SetFillMethod(UiFillMethod::Radial360);
    // Y grows downwards, so the bottom half of this 100-tall bar is where y is 50 or more.
    image.SetFillOrigin(UiFillOrigin::Bottom);
    for (const UiVertex& v : image.Triangles()) {
        EXPECT_LE(v.position.x, 200.0f + 0.01f);
        EXPECT_GE(v.position.y, 50.0f - 0.01f);
    }
    // Sweeping the other way from the same origin covers the bottom-right quarter, so x now stays
    // at or above the middle.
    image.SetFillClockwise(false);
    for (const UiVertex& v : image.Triangles()) {
        EXPECT_GE(v.position.x, 200.0f - 0.01f);
    }
}

// A target is a get and set pair bound to a widget's value. Its owner may keep calling both after
// the widget is gone.
TEST(UiTweenTargets, DriveWidgetValuesAndOutliveTheirWidgetHarmlessly) {
    UiTestScene scene;
    auto& object = scene.Widget("Loading", nullptr, 0, 0, 1080, 1920);
    auto& image = object.AddBehaviour<UiImage>();
    const auto alpha = Platform::UiTweenTargets::Alpha(image);
    const auto fill = Platform::UiTweenTargets::FillAmount(image);
    alpha.set(0.25f);
    fill.set(0.5f);
    EXPECT_FLOAT_EQ(image.Color().a, 0.25f);
    EXPECT_FLOAT_EQ(fill.get(), 0.5f);

    // After this the references object and image must not be used; the remaining checks go through
    // the target alone.
    scene.engine.Destroy(object);
    scene.engine.StepFixed();
    alpha.set(1.0f);  // a tween still running after its widget went
    // Zero is neither the 0.25 set earlier nor the 1 just written, so the write was dropped and
    // the getter falls back to zero.
    EXPECT_FLOAT_EQ(alpha.get(), 0.0f);
}
