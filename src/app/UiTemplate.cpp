#include "app/UiTemplate.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/InGamePanels.h"
#include "app/UiLayout.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"
#include "ui/GamePauseController.h"
#include "ui/GamePausePopupPanel.h"
#include "ui/InGameController.h"
#include "ui/LoadingUI.h"
#include "ui/LobbyController.h"
#include "ui/MainMenuController.h"
#include "ui/MainMenuPanel.h"
#include "ui/UIController.h"

namespace Crashyard {

using namespace Platform;
using namespace Layout;

namespace {

constexpr ColorRgba Ink{0.12f, 0.12f, 0.18f, 1};
constexpr ColorRgba Cream{1.0f, 0.97f, 0.88f, 1};
constexpr ColorRgba StartOrange{0.98f, 0.55f, 0.12f, 1};
constexpr ColorRgba CalmBlue{0.2f, 0.45f, 0.85f, 1};
constexpr ColorRgba PopupCard{0.16f, 0.2f, 0.32f, 0.97f};
// The loading screen starts clear and fades in; its colour is the sky at dusk.
constexpr ColorRgba LoadingColor{0.1f, 0.12f, 0.22f, 0.0f};

// A round switch picture: a filled disc when on, a ring with a slash through it when off.
SpritePtr SwitchSprite(const char* name, bool on, ColorRgba color) {
    constexpr int Size = 96;
    auto texture = std::make_shared<Texture>(name, Size, Size);
    const float centre = (Size - 1) / 2.0f;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = static_cast<float>(x) - centre;
            const float dy = static_cast<float>(y) - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const bool inDisc = distance < Size * 0.46f;
            const bool inRing = inDisc && distance > Size * 0.38f;
            const bool onSlash = std::abs(dx - dy) < Size * 0.06f && distance < Size * 0.42f;
            if (on && inDisc) {
                texture->SetPixel(x, y, color);
            } else if (!on && (inRing || onSlash)) {
                texture->SetPixel(x, y, {0.85f, 0.25f, 0.2f, 1});
            }
        }
    }
    return std::make_shared<const Sprite>(Sprite{name, texture});
}

void BuildLoadingScreen(SceneObject& canvas, UI::UIController& ui) {
    SceneObject& screen = Stretched(canvas, "Loading");
    auto& loading = screen.AddBehaviour<UI::LoadingUI>();
    SceneObject& imageObject = Stretched(screen, "Image");
    auto& image = imageObject.AddBehaviour<UiImage>();
    image.SetColor(LoadingColor);
    // One line even while the picture swells.
    Label(imageObject, "Title", "CRASHYARD", 130, {0.5f, 0.42f}, {0, 0}, {1000, 220},
          {1, 0.85f, 0.3f, 1})
        .SetWrapMode(UiWrapMode::Overflow);
    Label(imageObject, "Hint", "Loading the city...", 56, {0.5f, 0.55f}, {0, 0}, {900, 90});
    loading.loadingImage = Ref<UiImage>(image);
    ui.loadingUi = Ref<UI::LoadingUI>(loading);
}

void BuildMainMenu(SceneObject& lobby) {
    SceneObject& panelObject = Stretched(lobby, "MainMenu");
    auto& panel = panelObject.AddBehaviour<UI::MainMenuPanel>();

    SceneObject& coins = Node(panelObject, "Coins", TopRight, {-200, 115}, {320, 110});
    coins.AddBehaviour<UiImage>().SetColor({0, 0, 0, 0.35f});
    Label(coins, "Coin", "", 40, {0, 0.5f}, {55, 0}, {70, 70}, {1, 0.8f, 0.15f, 1});
    coins.Find("Coin")->AddBehaviour<UiImage>().SetColor({1, 0.8f, 0.15f, 1});
    panel.CoinText =
        Ref<UiText>(Label(coins, "CoinText", "0", 64, {0.5f, 0.5f}, {40, 0}, {220, 100}));

    Label(panelObject, "Title", "CRASHYARD", 140, {0.5f, 0}, {0, 260}, {1000, 200},
          {1, 0.85f, 0.3f, 1});
    // A dark plate keeps the round readable over the windows of the building behind it.
    SceneObject& plate = Node(panelObject, "RoundPlate", {0.5f, 1}, {0, -640}, {720, 140});
    plate.AddBehaviour<UiImage>().SetColor({0, 0, 0, 0.55f});
    panel.RoundNameText = Ref<UiText>(
        Label(panelObject, "RoundNameText", "Round 1", 90, {0.5f, 1}, {0, -640}, {900, 130}));

    SceneObject& field = Node(panelObject, "NameField", {0.5f, 0}, {0, 460}, {760, 120});
    field.AddBehaviour<UiImage>().SetColor({1, 1, 1, 0.9f});
    auto& input = field.AddBehaviour<UiTextInput>();
    input.SetCharacterLimit(16);
    UiText& nameText = Label(field, "Text", "", 60, {0.5f, 0.5f}, {0, 0}, {720, 110}, Ink);
    UiText& placeholder = Label(field, "Placeholder", "Your name", 60, {0.5f, 0.5f}, {0, 0},
                                {720, 110}, {0.5f, 0.5f, 0.55f, 1});
    input.SetTextComponent(&nameText);
    input.SetPlaceholder(&placeholder);
    panel.PlayerNameInputField = Ref<UiTextInput>(input);

    panel.StartGameButton =
        Ref<UiButton>(Button(panelObject, "StartButton", "Push to Start", StartOrange, {0.5f, 1},
                             {0, -420}, {640, 200}, 80));
    panel.OpenLeaderboardButton =
        Ref<UiButton>(Button(panelObject, "LeaderboardButton", "Leaderboard", CalmBlue, {0.5f, 1},
                             {0, -200}, {480, 130}, 56));

    auto& controller = lobby.AddBehaviour<UI::MainMenuController>();
    controller.View = Ref<UI::MainMenuPanel>(panel);
}

void BuildLobby(SceneObject& canvas, UI::UIController& ui) {
    SceneObject& lobby = Stretched(canvas, "Lobby");
    ui.LobbyController = Ref<UI::LobbyController>(lobby.AddBehaviour<UI::LobbyController>());
    BuildMainMenu(lobby);
}

UiButton& AddSwitch(SceneObject& popup, const char* name, const char* caption, float y,
                    Ref<UiImage>& image) {
    UiButton& button =
        Button(popup, name, "", {1, 1, 1, 0.12f}, {0.5f, 0.5f}, {0, y}, {640, 130}, 56);
    Label(button.Object(), "Caption", caption, 56, {0, 0.5f}, {230, 0}, {380, 110});
    SceneObject& icon = Node(button.Object(), "Icon", {1, 0.5f}, {-90, 0}, {100, 100});
    auto& picture = icon.AddBehaviour<UiImage>();
    picture.SetRaycastTarget(false);
    image = Ref<UiImage>(picture);
    return button;
}

// The buttons sit on the popup itself (over its card), so a scenario finds them by
// "InGame/GamePause/<name>".
void BuildPausePopup(SceneObject& inGame) {
    SceneObject& popup = Stretched(inGame, "GamePause");
    popup.AddBehaviour<UiImage>().SetColor(PopupShade);  // takes the taps meant for the HUD
    auto& panel = popup.AddBehaviour<UI::GamePausePopupPanel>();
    SceneObject& card = Node(popup, "Card", {0.5f, 0.5f}, {0, 0}, {820, 980});
    card.AddBehaviour<UiImage>().SetColor(PopupCard);
    Label(popup, "Title", "Paused", 100, {0.5f, 0.5f}, {0, -380}, {700, 140});

    panel.ChangeAudioStateButton =
        Ref<UiButton>(AddSwitch(popup, "AudioButton", "Sound", -200, panel.AudioImage));
    panel.ChangeVibrationStateButton =
        Ref<UiButton>(AddSwitch(popup, "VibrationButton", "Vibration", -50, panel.VibrationImage));
    panel.AudioOnSprite = SwitchSprite("Icons/AudioOn", true, {0.3f, 0.85f, 0.4f, 1});
    panel.AudioOffSprite = SwitchSprite("Icons/AudioOff", false, {});
    panel.VibrationOnSprite = SwitchSprite("Icons/VibrationOn", true, {0.3f, 0.85f, 0.4f, 1});
    panel.VibrationOffSprite = SwitchSprite("Icons/VibrationOff", false, {});
    panel.ResumeButton = Ref<UiButton>(Button(popup, "ResumeButton", "Resume", StartOrange,
                                              {0.5f, 0.5f}, {0, 160}, {600, 150}, 72));
    panel.MainMenuButton = Ref<UiButton>(Button(popup, "MainMenuButton", "Main Menu", CalmBlue,
                                                {0.5f, 0.5f}, {0, 340}, {600, 130}, 60));
    auto& controller = inGame.AddBehaviour<UI::GamePauseController>();
    controller.View = Ref<UI::GamePausePopupPanel>(panel);
    popup.SetActive(false);
}

void BuildInGame(SceneObject& canvas, UI::UIController& ui) {
    SceneObject& inGame = Stretched(canvas, "InGame");
    ui.InGameController = Ref<UI::InGameController>(inGame.AddBehaviour<UI::InGameController>());
    BuildInGamePanels(inGame);
    BuildPausePopup(inGame);  // last, so it lies over every in-game panel
    inGame.SetActive(false);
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
        BuildLoadingScreen(root, ui);  // last: drawn over everything while it fades
    });
}

}  // namespace Crashyard
