#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/CityScenes.h"
#include "app/LobbyScreenScenes.h"
#include "app/MatchScene.h"
#include "app/OffscreenPicture.h"
#include "app/PopupScreenScenes.h"
#include "common/FreshInstall.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace {

using namespace Crashyard::Testing;

struct LobbyScene {
    std::string scene;
    // The widget below the canvas that the scene brings up.
    std::string shown;
    // How long after the main menu has come up the picture is taken: settled, or mid-slide.
    double secondsAfterMenu = 1.0;
    // A widget below the shown one that rests out of sight until it is called for.
    std::string resting = {};
};

void PrintTo(const LobbyScene& scene, std::ostream* out) {
    *out << scene.scene;
}

// Each picture of a new player, whatever the scenes before it saved.
struct LobbyScreenScenesRender : ::testing::TestWithParam<LobbyScene> {
    FreshInstall freshInstall;
};

bool MenuIsUp(Platform::Engine& engine) {
    return IsShown(engine, "Lobby") && !IsShown(engine, "Loading");
}

TEST_P(LobbyScreenScenesRender, ShowsTheScreenOverTheMenuAndNotABlankPicture) {
    Platform::Engine engine;
    Crashyard::RegisterCityScenes(engine.Scenes());
    Crashyard::RegisterLobbyScreenScenes(engine.Scenes());
    Crashyard::RegisterPopupScreenScenes(engine.Scenes());
    Crashyard::RegisterMatchScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam().scene);
    auto backend = OpenOffscreenWindow(engine, PhoneScreenWidth, PhoneScreenHeight);
    ASSERT_NE(backend, nullptr);
    Platform::HeadlessDriver driver(engine);
    // Past the loading screen's fades.
    driver.RunFrames(10);
    for (int frame = 0; frame < 600 && !MenuIsUp(engine); ++frame) {
        driver.RunFrames(1);
    }
    driver.RunFor(GetParam().secondsAfterMenu);
    backend->Render(engine);
    EXPECT_TRUE(IsShown(engine, GetParam().shown)) << GetParam().shown << " is not shown";
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    ASSERT_EQ(pixels.size(), std::size_t{PhoneScreenWidth} * PhoneScreenHeight * 4u);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam().scene << " looks blank";
    ExpectEveryLabelDrawn(engine, GetParam().scene, GetParam().shown, pixels, GetParam().resting);
    KeepPictureWhenAsked(GetParam().scene, PhoneScreenWidth, PhoneScreenHeight, pixels);
}

INSTANTIATE_TEST_SUITE_P(
    LobbyScreens, LobbyScreenScenesRender,
    ::testing::Values(LobbyScene{"menu", "Lobby/MainMenu", 1.0, "NotEnoughCoinNotice"},
                      LobbyScene{"settings", "Lobby/Settings"},
                      LobbyScene{"earn-reward", "Lobby/EarnReward"},
                      LobbyScene{"message-box", "Lobby/MessageBox"},
                      LobbyScene{"pause", "InGame/GamePause", 3.0},
                      LobbyScene{"match-hud", "InGame/HUD", 3.0},
                      LobbyScene{"not-enough-coins", "Lobby/MainMenu/NotEnoughCoinNotice"}),
    [](const auto& info) { return TestNameOfScene(info.param.scene); });

}  // namespace
