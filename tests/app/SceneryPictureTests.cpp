#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "app/MatchScene.h"
#include "app/OffscreenPicture.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderQueries.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"

namespace {

using Crashyard::Testing::PhoneScreenHeight;
using Crashyard::Testing::PhoneScreenWidth;

// Pixels whose colour differs by more than `tolerance` in some channel.
std::size_t PixelsApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                        int tolerance) {
    std::size_t apart = 0;
    for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (std::abs(a[i + c] - b[i + c]) > tolerance) {
                ++apart;
                break;
            }
        }
    }
    return apart;
}

// A match under way: the first frame after a step draws the scenery with the rest, the next
// one draws its picture and shows it, and the one after shows the picture kept.
class SceneryPicture : public testing::Test {
protected:
    void SetUp() override {
        backend_ = Crashyard::Testing::OpenOffscreenWindow(app_.GetEngine(), PhoneScreenWidth,
                                                           PhoneScreenHeight);
        ASSERT_NE(backend_, nullptr);
        Platform::HeadlessDriver(app_.GetEngine()).RunFrames(8 * 60);
    }

    std::vector<std::uint8_t> Frame() {
        backend_->Render(app_.GetEngine());
        return backend_->ReadPixels();
    }

    Crashyard::GameApp app_{Crashyard::LaunchOptions{}, Crashyard::MatchSceneName};
    std::unique_ptr<Platform::Sdl::SdlBackend> backend_;
};

TEST_F(SceneryPicture, AMatchShownFromItsSceneryPictureLooksAsDrawnWhole) {
    const std::vector<std::uint8_t> whole = Frame();
    const std::vector<std::uint8_t> drawnIntoPicture = Frame();
    const std::vector<std::uint8_t> fromPicture = Frame();
    // The batters and pitchers in front of the building, and the city behind it, stay where
    // they were: at most an edge of pixels lying exactly between two faces moves by one.
    const std::size_t fewPixels = whole.size() / 4 / 1000;
    EXPECT_LE(PixelsApart(whole, drawnIntoPicture, 8), fewPixels);
    EXPECT_LE(PixelsApart(whole, fromPicture, 8), fewPixels);
}

TEST_F(SceneryPicture, SceneryThatChangesShowsChangedAtOnce) {
    Frame();
    Frame();
    const std::vector<std::uint8_t> before = Frame();
    Platform::MeshRenderer* walls = nullptr;
    for (Platform::MeshRenderer* renderer :
         Platform::RenderQueries::MeshRenderers(app_.GetEngine())) {
        walls = renderer->Object().Name() == "Body" ? renderer : walls;
    }
    ASSERT_NE(walls, nullptr);
    ASSERT_TRUE(walls->IsScenery());
    walls->Material().SetColor(Platform::Material::BaseColor, {1, 0, 0, 1});
    // The building's walls fill much of the screen between its windows.
    EXPECT_GT(PixelsApart(before, Frame(), 24), before.size() / 4 / 20);
}

// A picture on the scenery painted anew keeps its place on the GPU; what it shows still changes.
TEST_F(SceneryPicture, SceneryWhosePictureIsRepaintedShowsItRepainted) {
    Platform::MeshRenderer* walls = nullptr;
    for (Platform::MeshRenderer* renderer :
         Platform::RenderQueries::MeshRenderers(app_.GetEngine())) {
        walls = renderer->Object().Name() == "Body" ? renderer : walls;
    }
    ASSERT_NE(walls, nullptr);
    auto paint = std::make_shared<Platform::Texture>("WallPaint", 4, 4);
    paint->Fill({1, 1, 1, 1});
    paint->Touch();
    walls->Material().SetTexture(Platform::Material::BaseMap, paint);
    Frame();
    Frame();
    const std::vector<std::uint8_t> before = Frame();
    paint->Fill({1, 0, 0, 1});
    paint->Touch();
    EXPECT_GT(PixelsApart(before, Frame(), 24), before.size() / 4 / 20);
}

}  // namespace
