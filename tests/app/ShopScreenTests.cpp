/*
 * Renders the shop once for each of its tabs, each test loading a scene that opens on that tab.
 * The picture is taken offscreen after three seconds of play and must be colourful enough and show
 * every label under the shop screen, as seen by a new player.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/CityScenes.h"
#include "app/OffscreenPicture.h"
#include "app/ShopScreenScenes.h"
#include "common/FreshInstall.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

namespace {

using namespace Crashyard::Testing;

struct ShopScreenRender : ::testing::TestWithParam<std::string> {
    // Gives each tab its own new player, so nothing saved by another test can change what the shop
    // shows.
    FreshInstall freshInstall;
};

TEST_P(ShopScreenRender, DrawsTheShopOnItsTabAndNotABlankPicture) {
    Platform::Engine engine;
    // Both sets are registered before the load, which looks the scene up by its name.
    Crashyard::RegisterCityScenes(engine.Scenes());
    Crashyard::RegisterShopScreenScenes(engine.Scenes());
    engine.Scenes().LoadMainScene(GetParam());
    auto backend = OpenOffscreenWindow(engine, PhoneScreenWidth, PhoneScreenHeight);
    ASSERT_NE(backend, nullptr);
    Platform::HeadlessDriver(engine).RunFor(3.0);
    backend->Render(engine);
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    // Confirms four bytes per pixel before the helpers below walk through the data.
    ASSERT_EQ(pixels.size(), std::size_t{PhoneScreenWidth} * PhoneScreenHeight * 4);
    EXPECT_GT(ColoursIn(pixels), 12u) << GetParam() << " looks blank";
    ExpectEveryLabelDrawn(engine, GetParam(), "Lobby/Shop", pixels);
    KeepPictureWhenAsked(GetParam(), PhoneScreenWidth, PhoneScreenHeight, pixels);
}

INSTANTIATE_TEST_SUITE_P(ShopTabs, ShopScreenRender,
                         ::testing::Values("shop-skins", "shop-bats", "shop-special"),
                         [](const auto& info) { return TestNameOfScene(info.param); });

}  // namespace
