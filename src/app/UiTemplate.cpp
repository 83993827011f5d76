#include "app/UiTemplate.h"

#include "app/InGamePanels.h"
#include "app/LobbyPanels.h"
#include "app/MenuPictures.h"
#include "app/PopupLayout.h"
#include "app/UiLayout.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "ui/GamePauseController.h"
#include "ui/GamePausePopupPanel.h"
#include "ui/InGameController.h"
#include "ui/LoadingUI.h"
#include "ui/LobbyController.h"
#include "ui/SlidingNotice.h"
#include "ui/UIController.h"

namespace Crashyard {

using namespace Platform;
using namespace Layout;

namespace {

constexpr ColorRgba StartOrange{0.98f, 0.55f, 0.12f, 1};
constexpr ColorRgba CalmBlue{0.2f, 0.45f, 0.85f, 1};
// The loading screen meets the player already up, in the colour of the sky at dusk, and only
// fades out: a launch that showed the city and then covered it again would flicker, and the
// start-up's first heavy frames would stutter in the middle of a fade.
constexpr ColorRgba LoadingColor{0.1f, 0.12f, 0.22f, 1.0f};
// The title's box, swollen with the picture, still fits the portrait width with a margin.
constexpr float LoadingTitleWidth = UiCanvas::ReferenceWidth * 0.94f / UI::LoadingUI::FadedInScale;
constexpr float LoadingTitleSmallestSize = 80;

void BuildLoadingScreen(SceneObject& canvas, UI::UIController& ui) {
    SceneObject& screen = Stretched(canvas, "Loading");
    auto& loading = screen.AddBehaviour<UI::LoadingUI>();
    SceneObject& imageObject = Stretched(screen, "Image");
    auto& image = imageObject.AddBehaviour<UiImage>();
    image.SetColor(LoadingColor);
    SceneObject& captionsObject = Stretched(imageObject, "Captions");
    auto& captions = captionsObject.AddBehaviour<UiCanvasGroup>();
    captions.SetAlpha(LoadingColor.a);
    // One line that stays on a portrait screen while the picture swells.
    Label(captionsObject, "Title", "CRASHYARD", 130, {0.5f, 0.42f}, {0, 0},
          {LoadingTitleWidth, 220}, {1, 0.85f, 0.3f, 1})
        .SetShrinkToFit(LoadingTitleSmallestSize);
    Label(captionsObject, "Hint", "Loading the city...", 56, {0.5f, 0.55f}, {0, 0}, {760, 90});
    loading.loadingImage = Ref<UiImage>(image);
    loading.captions = Ref<UiCanvasGroup>(captions);
    ui.loadingUi = Ref<UI::LoadingUI>(loading);
}

void BuildLobby(SceneObject& canvas, UI::UIController& ui) {
    SceneObject& lobby = Stretched(canvas, "Lobby");
    ui.LobbyController = Ref<UI::LobbyController>(lobby.AddBehaviour<UI::LobbyController>());
    BuildLobbyPanels(lobby);
}

void BuildPausePopup(SceneObject& inGame) {
    SceneObject& popup = Popup(inGame, "GamePause", "Paused", {820, 1100});
    auto& panel = popup.AddBehaviour<UI::GamePausePopupPanel>();
    SwitchRows(popup, panel.Switches, -280);
    panel.ResumeButton = Ref<UiButton>(Button(popup, "ResumeButton", "Resume", StartOrange,
                                              {0.5f, 0.5f}, {0, 220}, {600, 150}, 72));
    panel.MainMenuButton = Ref<UiButton>(Button(popup, "MainMenuButton", "Main Menu", CalmBlue,
                                                {0.5f, 0.5f}, {0, 390}, {600, 130}, 60));
    auto& controller = inGame.AddBehaviour<UI::GamePauseController>();
    controller.View = Ref<UI::GamePausePopupPanel>(panel);
}

void BuildInGame(SceneObject& canvas, UI::UIController& ui) {
    SceneObject& inGame = Stretched(canvas, "InGame");
    ui.InGameController = Ref<UI::InGameController>(inGame.AddBehaviour<UI::InGameController>());
    BuildInGamePanels(inGame);
    BuildPausePopup(inGame);  // last, so it lies over every in-game panel
    inGame.SetActive(false);
}

// Rests just above the top of the screen and slides into view over whatever screen is up.
void BuildNoVideoNotice(SceneObject& canvas, UI::UIController& ui) {
    constexpr Vec2 Size{900, 110};
    SceneObject& notice = Node(canvas, "NoVideoNotice", Top, {0, -Size.y / 2}, Size);
    auto& image = notice.AddBehaviour<UiImage>();
    image.SetSprite(Art::NoticePicture());
    image.SetRaycastTarget(false);
    Label(notice, "Text", "No video available right now", 48, Middle, {0, 0},
          {Size.x - 40, Size.y - 10});
    ui.NoVideoNotice = Ref<UI::SlidingNotice>(notice.AddBehaviour<UI::SlidingNotice>());
}

}  // namespace

TemplatePtr MakeUiTemplate() {
    return MakeTemplate(UiTemplatePath, [](SceneObject& root) {
        root.SetName("UI");
        root.AddBehaviour<UiCanvas>();
        root.AddBehaviour<UiEventSystem>();
        auto& ui = root.AddBehaviour<UI::UIController>();
        BuildLobby(root, ui);
        BuildInGame(root, ui);
        BuildNoVideoNotice(root, ui);  // over the lobby, its popups and every in-game panel
        BuildLoadingScreen(root, ui);  // last: drawn over everything while it fades
    });
}

}  // namespace Crashyard
