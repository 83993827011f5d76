#include <gtest/gtest.h>

#include <memory>

#include "app/MainScene.h"
#include "app/MenuPictures.h"
#include "app/OffscreenPicture.h"
#include "common/FreshInstall.h"
#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/gl/FontRasterizer.h"
#include "platform/gl/FontRasterizerMetrics.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ui/LoadingUI.h"
#include "ui/UIController.h"

namespace {

using Platform::SceneObject;

// From the launch until the main menu is up, frame by frame, with the font the window draws
// with on a portrait phone.
TEST(LoadingScreen, HandsOverToTheMenuCleanlyWithItsTitleOnAPortraitScreen) {
    Crashyard::Testing::FreshInstall freshInstall;
    Platform::Gl::FontRasterizer fonts;
    ASSERT_TRUE(fonts.Valid());
    Platform::Engine engine;
    Crashyard::RegisterGameScenes(engine.Scenes(), "Main");
    engine.Scenes().LoadMainScene("Main");
    auto* game = engine.FindObjectOfType<Crashyard::GameController>();
    ASSERT_NE(game, nullptr);
    SceneObject& ui = game->GetUIController()->Object();
    auto* canvas = ui.GetBehaviour<Platform::UiCanvas>();
    canvas->SetScreenSize(540, 960);
    canvas->SetFontMetrics(std::make_shared<Platform::Gl::FontRasterizerMetrics>(fonts));
    SceneObject* loading = ui.Find("Loading");
    SceneObject* lobby = ui.Find("Lobby");
    SceneObject* inGame = ui.Find("InGame");
    SceneObject* image = ui.Find("Loading/Image");
    SceneObject* captions = ui.Find("Loading/Image/Captions");
    SceneObject* title = ui.Find("Loading/Image/Captions/Title");
    ASSERT_TRUE(loading && lobby && inGame && image && captions && title);

    // The window may draw before the first frame has run: the loading screen shows then, whole,
    // and nothing of the menu.
    EXPECT_TRUE(loading->ActiveInHierarchy());
    EXPECT_EQ(image->GetBehaviour<Platform::UiImage>()->Color().a, 1.0f);
    EXPECT_FALSE(lobby->ActiveInHierarchy());
    EXPECT_FALSE(inGame->ActiveInHierarchy());
    // The loading screen stays up, then fades out within a second; the menu follows it. It never
    // grows clearer and then darker again: the city is not shown and covered again.
    float lastAlpha = 1.0f;
    for (int frame = 0; frame < 90; ++frame) {
        engine.StepFixed();
        if (!loading->ActiveInHierarchy()) {
            continue;
        }
        const float alpha = image->GetBehaviour<Platform::UiImage>()->Color().a;
        EXPECT_LE(alpha, lastAlpha) << "the loading screen darkens again at frame " << frame;
        lastAlpha = alpha;
        EXPECT_FALSE(lobby->ActiveInHierarchy()) << "both show at frame " << frame;
        EXPECT_NEAR(captions->GetBehaviour<Platform::UiCanvasGroup>()->Alpha(),
                    image->GetBehaviour<Platform::UiImage>()->Color().a, 1e-4f)
            << "the title and hint fade with the picture, frame " << frame;
        const Platform::UiTextLayout layout = title->GetBehaviour<Platform::UiText>()->Layout();
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_LE(layout.lines[0].width * image->LocalScale().x, canvas->CanvasSize().x)
            << "the swelling title is wider than the screen, frame " << frame;
    }
    EXPECT_LT(lastAlpha, 0.5f);
    EXPECT_TRUE(lobby->ActiveInHierarchy());
    EXPECT_FALSE(loading->ActiveInHierarchy());
}

// The launch waits for no picture its first frame does not show: the notices rest just above the
// top of the screen until they slide in.
TEST(LoadingScreen, FirstFramePaintsNoPictureRestingAboveTheScreen) {
    Crashyard::Testing::FreshInstall freshInstall;
    Platform::Engine engine;
    Crashyard::RegisterGameScenes(engine.Scenes(), "Main");
    engine.Scenes().LoadMainScene("Main");
    auto window = Crashyard::Testing::OpenOffscreenWindow(
        engine, Crashyard::Testing::PhoneScreenWidth, Crashyard::Testing::PhoneScreenHeight);
    ASSERT_NE(window, nullptr);
    engine.StepFixed();
    window->Render(engine);
    EXPECT_FALSE(Crashyard::Art::NoticePicture()->texture->IsPainted());
}

}  // namespace
