#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <set>
#include <string>

#include "app/CityScenes.h"
#include "app/LobbyScreenScenes.h"
#include "app/PopupScreenScenes.h"
#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/PngWriter.h"
#include "platform/sdl/SdlBackend.h"
#include "ui/UIController.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

struct LobbyScene {
    std::string scene;
    // The widget below the canvas that the scene brings up.
    std::string shown;
    // How long after the main menu has come up the picture is taken: settled, or mid-slide.
    double secondsAfterMenu = 1.0;
};

void PrintTo(const LobbyScene& scene, std::ostream* out) {
    *out << scene.scene;
}

struct LobbyScreenScenesRender : ::testing::TestWithParam<LobbyScene> {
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

bool IsShown(Platform::Engine& engine, const std::string& path) {
    const auto* game = engine.FindObjectOfType<Crashyard::GameController>();
    const Crashyard::UI::UIController* ui = game != nullptr ? game->GetUIController() : nullptr;
    const Platform::SceneObject* widget = ui != nullptr ? ui->Object().Find(path) : nullptr;
    return widget != nullptr && widget->ActiveInHierarchy();
}

bool MenuIsUp(Platform::Engine& engine) {
    return IsShown(engine, "Lobby") && !IsShown(engine, "Loading");
}

TEST_P(LobbyScreenScenesRender, ShowsTheScreenOverTheMenuAndNotABlankPicture) {
    Platform::Engine engine;
    Crashyard::RegisterCityScenes(engine.Scenes());
    Crashyard::RegisterLobbyScreenScenes(engine.Scenes());
    Crashyard::RegisterPopupScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam().scene);
    Platform::Sdl::WindowOptions window;
    window.width = Width;
    window.height = Height;
    window.resizable = false;
    window.sound = false;
    auto backend = Platform::Sdl::SdlBackend::Create(window);
    ASSERT_NE(backend, nullptr);
    backend->Render(engine);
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
    ASSERT_EQ(pixels.size(), std::size_t{Width} * Height * 4u);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam().scene << " looks blank";
    // Kept for a look by eye when asked for.
    if (const char* keep = std::getenv("CRASHYARD_SCREEN_PICTURES")) {
        Platform::WritePng(std::string(keep) + "/" + GetParam().scene + ".png", Width, Height,
                           pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(LobbyScreens, LobbyScreenScenesRender,
                         ::testing::Values(LobbyScene{"menu", "Lobby/MainMenu"},
                                           LobbyScene{"settings", "Lobby/Settings"},
                                           LobbyScene{"earn-reward", "Lobby/EarnReward"},
                                           LobbyScene{"message-box", "Lobby/MessageBox"},
                                           LobbyScene{"pause", "InGame/GamePause", 3.0},
                                           LobbyScene{"not-enough-coins",
                                                      "Lobby/MainMenu/NotEnoughCoinNotice"}),
                         [](const auto& info) {
                             std::string name = info.param.scene;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
