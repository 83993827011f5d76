/*
 * Checks the demo scene from both ends: what it draws and how it answers a tap. One test renders
 * it offscreen and compares colour channels at fixed points, so it tolerates changes of shade but
 * not of layout. The other needs no window, and follows a tap through the event system to the text
 * it changes.
 */
#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "app/GameApp.h"
#include "app/OffscreenPicture.h"
#include "platform/HeadlessDriver.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiText.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Pixels lie row by row with four bytes each, and the fourth is dropped. In a picture 270 wide, x
// 10 and y 40 start at byte (40 * 270 + 10) * 4 = 43240. The point must lie inside the picture, as
// nothing here checks it.
Rgb PixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

}  // namespace

TEST(DemoRender, DrawsTheSkyTheGroundTheShapesAndTheButtons) {
    Crashyard::LaunchOptions options;
    Crashyard::GameApp app(options, Crashyard::DemoSceneName);
    auto backend = Crashyard::Testing::OpenOffscreenWindow(app.GetEngine(), 270, 480);
    ASSERT_NE(backend, nullptr);
    Platform::HeadlessDriver(app.GetEngine()).RunFrames(10);
    backend->Render(app.GetEngine());
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    ASSERT_EQ(pixels.size(), 270u * 480u * 4u);

    EXPECT_GT(Crashyard::Testing::ColoursIn(pixels, 37), 40u) << "a blank or nearly blank picture";

    const Rgb sky = PixelAt(pixels, 270, 10, 40);
    EXPECT_GT(sky.b, sky.r);  // blue sky at the top
    const Rgb ground = PixelAt(pixels, 270, 135, 360);
    EXPECT_GT(ground.g, ground.r);  // green ground below
    // The margin of 40 asks for a clearly green pixel, more than the plain comparisons above do.
    const Rgb play = PixelAt(pixels, 270, 40, 430);
    EXPECT_GT(play.g, play.r + 40);  // the green Play button
    const Rgb shop = PixelAt(pixels, 270, 230, 430);
    EXPECT_GT(shop.b, shop.r + 40);  // the blue Shop button
}

TEST(DemoRender, ATapOnAButtonReachesIt) {
    Crashyard::LaunchOptions options;
    Crashyard::GameApp app(options, Crashyard::DemoSceneName);
    Platform::Engine& engine = app.GetEngine();
    // One step comes before the canvas and the event system are looked up, and another after the
    // tap, before the text is read.
    engine.StepFixed();
    auto* canvas = engine.FindObjectOfType<Platform::UiCanvas>();
    auto* events = engine.FindObjectOfType<Platform::UiEventSystem>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(events->TapWidget("PlayButton"));
    engine.StepFixed();
    EXPECT_EQ(canvas->Find<Platform::UiText>("Taps")->Text(), "Taps: 1");
}
