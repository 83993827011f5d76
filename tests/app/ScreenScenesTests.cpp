#include <gtest/gtest.h>

#include <string>

#include "app/OffscreenPicture.h"
#include "app/ScreenScenes.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace {

using namespace Crashyard::Testing;

struct ScreenScenesRender : ::testing::TestWithParam<std::string> {};

TEST_P(ScreenScenesRender, DrawsTheScreenAndNotABlankPicture) {
    Platform::Engine engine;
    Crashyard::RegisterScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam());
    auto backend = OpenOffscreenWindow(engine, 270, 480);
    ASSERT_NE(backend, nullptr);
    Platform::HeadlessDriver(engine).RunFrames(30);
    backend->Render(engine);
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    ASSERT_EQ(pixels.size(), 270u * 480u * 4u);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam() << " looks blank";
    KeepPictureWhenAsked(GetParam(), 270, 480, pixels);
}

INSTANTIATE_TEST_SUITE_P(InMatchScreens, ScreenScenesRender,
                         ::testing::Values("versus", "hud", "result-win", "result-lose",
                                           "bonus-result", "ladder"),
                         [](const auto& info) { return TestNameOfScene(info.param); });

}  // namespace
