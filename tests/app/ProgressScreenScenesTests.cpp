/*
 * Loads a scene by name, runs it headless, renders it once into an offscreen window and checks
 * both the widget tree and the pixels. The two scenes are test parameters, each paired with the
 * widget path it has to bring up, and the scene registrations must come before the load that looks
 * a name up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/CityScenes.h"
#include "app/OffscreenPicture.h"
#include "app/ProgressScreenScenes.h"
#include "common/FreshInstall.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace {

using namespace Crashyard::Testing;

struct ProgressScene {
    std::string scene;
    // The widget below the canvas that the scene brings up.
    std::string shown;
};

void PrintTo(const ProgressScene& scene, std::ostream* out) {
    *out << scene.scene;
}

// Each picture of a new player, whatever the scenes before it saved.
struct ProgressScreenScenesRender : ::testing::TestWithParam<ProgressScene> {
    FreshInstall freshInstall;
};

TEST_P(ProgressScreenScenesRender, ShowsTheTrackOverTheResultAndNotABlankPicture) {
    Platform::Engine engine;
    Crashyard::RegisterCityScenes(engine.Scenes());
    Crashyard::RegisterProgressScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam().scene);
    auto backend = OpenOffscreenWindow(engine, PhoneScreenWidth, PhoneScreenHeight);
    // Fatal, because the backend is dereferenced below.
    ASSERT_NE(backend, nullptr);
    // Past the loading screen's fades and the bar's fill.
    Platform::HeadlessDriver(engine).RunFrames(240);
    backend->Render(engine);
    EXPECT_TRUE(IsShown(engine, GetParam().shown)) << GetParam().shown << " is not shown";
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    // Four bytes a pixel; a wrong size ends the test before the buffer is examined.
    ASSERT_EQ(pixels.size(), std::size_t{PhoneScreenWidth} * PhoneScreenHeight * 4u);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam().scene << " looks blank";
    ExpectEveryLabelDrawn(engine, GetParam().scene, GetParam().shown, pixels);
    KeepPictureWhenAsked(GetParam().scene, PhoneScreenWidth, PhoneScreenHeight, pixels);
}

// The scene names hold hyphens, which GoogleTest does not accept in test names, so the generator
// passes them through TestNameOfScene.
INSTANTIATE_TEST_SUITE_P(
    ProgressScreens, ProgressScreenScenesRender,
    ::testing::Values(ProgressScene{"progress-reward", "InGame/ProgressReward"},
                      ProgressScene{"progress-result", "InGame/MatchResult/ProgressBar"}),
    [](const auto& info) { return TestNameOfScene(info.param.scene); });

}  // namespace
