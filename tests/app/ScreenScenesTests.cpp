/*
 * Renders the screens shown around and during a match, one scene per test, and checks that each
 * really appears. The scene is registered and loaded into a bare engine, run for some frames and
 * drawn into an offscreen window, whose pixels are then read back. They must hold enough different
 * colours and show every label of the named screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/OffscreenPicture.h"
#include "app/ScreenScenes.h"
#include "common/FreshInstall.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace {

using namespace Crashyard::Testing;

struct InMatchScene {
    std::string scene;
    std::string shown;  // the screen whose every label must be drawn
};

// gtest finds this by its name and argument type, and prints the scene's name for the parameter in
// its messages.
void PrintTo(const InMatchScene& scene, std::ostream* out) {
    *out << scene.scene;
}

// Each picture of a new player, whatever the scenes before it saved.
struct ScreenScenesRender : ::testing::TestWithParam<InMatchScene> {
    // A member of the fixture, so it is in place before the test body creates its engine.
    FreshInstall freshInstall;
};

TEST_P(ScreenScenesRender, DrawsTheScreenAndNotABlankPicture) {
    Platform::Engine engine;
    // The scenes have to be registered before one can be loaded by name.
    Crashyard::RegisterScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam().scene);
    auto backend = OpenOffscreenWindow(engine, PhoneScreenWidth, PhoneScreenHeight);
    ASSERT_NE(backend, nullptr);
    // Gives the scene half a second's worth of frames at 60 a second to start and lay itself out
    // before the single picture is taken.
    Platform::HeadlessDriver(engine).RunFrames(30);
    backend->Render(engine);
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    // Four bytes per pixel.
    ASSERT_EQ(pixels.size(), std::size_t{PhoneScreenWidth} * PhoneScreenHeight * 4u);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam().scene << " looks blank";
    ExpectEveryLabelDrawn(engine, GetParam().scene, GetParam().shown, pixels);
    KeepPictureWhenAsked(GetParam().scene, PhoneScreenWidth, PhoneScreenHeight, pixels);
}

// Winning and losing share one screen path, so the scene name is what tells the two tests apart.
INSTANTIATE_TEST_SUITE_P(InMatchScreens, ScreenScenesRender,
                         ::testing::Values(InMatchScene{"versus", "InGame/Versus"},
                                           InMatchScene{"hud", "InGame/HUD"},
                                           InMatchScene{"result-win", "InGame/MatchResult"},
                                           InMatchScene{"result-lose", "InGame/MatchResult"},
                                           InMatchScene{"bonus-result", "InGame/BonusRoundResult"},
                                           InMatchScene{"ladder", "InGame/TournamentResult"}),
                         [](const auto& info) { return TestNameOfScene(info.param.scene); });

}  // namespace
