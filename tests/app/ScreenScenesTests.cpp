#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "app/ScreenScenes.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/PngWriter.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct ScreenScenesRender : ::testing::TestWithParam<std::string> {
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// Distinct colours on a sparse grid of the picture: a blank screen or a lone backdrop has few.
std::size_t ColoursIn(const std::vector<std::uint8_t>& pixels) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 4 * 29) {
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    }
    return colours.size();
}

TEST_P(ScreenScenesRender, DrawsTheScreenAndNotABlankPicture) {
    Platform::Engine engine;
    Crashyard::RegisterScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam());
    Platform::Sdl::WindowOptions window;
    window.width = 270;
    window.height = 480;
    window.resizable = false;
    window.sound = false;
    auto backend = Platform::Sdl::SdlBackend::Create(window);
    ASSERT_NE(backend, nullptr);
    backend->Render(engine);
    Platform::HeadlessDriver(engine).RunFrames(30);
    backend->Render(engine);
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    ASSERT_EQ(pixels.size(), 270u * 480u * 4u);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam() << " looks blank";
    // Kept for a look by eye when asked for.
    if (const char* keep = std::getenv("CRASHYARD_SCREEN_PICTURES")) {
        Platform::WritePng(std::string(keep) + "/" + GetParam() + ".png", 270, 480, pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(InMatchScreens, ScreenScenesRender,
                         ::testing::Values("versus", "hud", "result-win", "result-lose",
                                           "bonus-result", "ladder"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
