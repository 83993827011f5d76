#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/CityScenes.h"
#include "app/ShopScreenScenes.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/PngWriter.h"
#include "platform/sdl/SdlBackend.h"

namespace {

struct ShopScreenRender : ::testing::TestWithParam<std::string> {
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shopscreen-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        Platform::DataDirectory::SetOverride(directory);
    }
    void TearDown() override {
        Platform::DataDirectory::ClearOverride();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::string directory;
};

// Distinct colours on a sparse grid of the picture: a blank screen or a lone backdrop has few.
std::size_t ColoursIn(const std::vector<std::uint8_t>& pixels) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 4 * 29) {
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    }
    return colours.size();
}

TEST_P(ShopScreenRender, DrawsTheShopOnItsTabAndNotABlankPicture) {
    constexpr int Width = 540;
    constexpr int Height = 960;
    Platform::Engine engine;
    Crashyard::RegisterCityScenes(engine.Scenes());
    Crashyard::RegisterShopScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam());
    Platform::Sdl::WindowOptions window;
    window.width = Width;
    window.height = Height;
    window.resizable = false;
    window.sound = false;
    auto backend = Platform::Sdl::SdlBackend::Create(window);
    ASSERT_NE(backend, nullptr);
    backend->Render(engine);
    Platform::HeadlessDriver(engine).RunFor(3.0);
    backend->Render(engine);
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    ASSERT_EQ(pixels.size(), std::size_t{Width} * Height * 4);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam() << " looks blank";
    // Kept for a look by eye when asked for.
    if (const char* keep = std::getenv("CRASHYARD_SCREEN_PICTURES")) {
        Platform::WritePng(std::string(keep) + "/" + GetParam() + ".png", Width, Height, pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(ShopTabs, ShopScreenRender,
                         ::testing::Values("shop-skins", "shop-bats", "shop-special"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
