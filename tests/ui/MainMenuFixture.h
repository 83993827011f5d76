#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/MainScene.h"
#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/LobbyController.h"
#include "ui/MainMenuController.h"
#include "ui/MainMenuPanel.h"
#include "ui/UIController.h"

namespace Crashyard::Testing {

// The game's own main scene on a screen of the window's size, launched with a player record of
// the test's choosing and run until the main menu shows; the lobby is then pressed as a person
// would.
class MainMenuFixture : public ::testing::Test {
protected:
public:
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

protected:
    // `playerFile`: the player's file as it lies on the disk before the launch; empty for a new
    // player.
    void Launch(const std::string& playerFile = "") {
        if (!playerFile.empty()) {
            std::ofstream(std::filesystem::path(freshInstall.Path()) / "playerdata.json")
                << playerFile;
        }
        engine.reset();  // a relaunch: the app closed without a save, then opened again
        engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{7});
        RegisterGameScenes(engine->Scenes(), "Main");
        engine->Scenes().LoadMainScene("Main");
        game = Platform::Ref<GameController>(engine->FindObjectOfType<GameController>());
        ASSERT_TRUE(game);
        Ui().Object().GetBehaviour<Platform::UiCanvas>()->SetScreenSize(ScreenWidth, ScreenHeight);
        RunFor(2.0);
        ASSERT_TRUE(Shown("Lobby/MainMenu"));
    }

    void RunFor(double seconds) { Platform::HeadlessDriver(*engine).RunFor(seconds); }
    void Frames(int count) { Platform::HeadlessDriver(*engine).RunFrames(count); }

    UI::UIController& Ui() { return *game->GetUIController(); }
    UI::LobbyController& Lobby() { return *Ui().LobbyController; }
    UI::MainMenuController& Menu() { return *Lobby().MainMenuController(); }
    UI::MainMenuPanel& MenuPanel() { return *Menu().View; }
    DataUtility& Data() { return *DataUtility::Instance(); }
    Platform::UiEventSystem& Events() {
        return *Ui().Object().GetBehaviour<Platform::UiEventSystem>();
    }

    bool Tap(const std::string& path) {
        const bool tapped = Events().TapWidget(path);
        Frames(1);
        return tapped;
    }
    Platform::SceneObject& Widget(const std::string& path) {
        Platform::SceneObject* found = Ui().Object().Find(path);
        if (found == nullptr) {
            ADD_FAILURE() << "no widget " << path;
            return Ui().Object();
        }
        return *found;
    }
    bool Shown(const std::string& path) { return Widget(path).ActiveInHierarchy(); }
    // The label on the widget, or the first one below it.
    std::string Text(const std::string& path) {
        auto* label = Widget(path).GetBehaviourInChildren<Platform::UiText>(true);
        return label != nullptr ? label->Text() : "";
    }
    const Platform::Sprite* Picture(const std::string& path) {
        auto* image = Widget(path).GetBehaviour<Platform::UiImage>();
        return image != nullptr ? image->Sprite().get() : nullptr;
    }
    float NoticeTop() {
        return Widget("Lobby/MainMenu/NotEnoughCoinNotice")
            .GetBehaviour<Platform::UiRect>()
            ->ScreenPosition()
            .y;
    }

    std::string Analytics() {
        std::ifstream file(std::filesystem::path(freshInstall.Path()) / "analytics-events.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // How often the analytics heard the event of that name ("UIClick:StartButton:MainMenu").
    int Heard(const std::string& name) {
        int count = 0;
        std::istringstream lines(Analytics());
        for (std::string line; std::getline(lines, line);) {
            count += line.find("\"" + name + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Where the analytics heard the event first; npos when never.
    std::size_t FirstHeard(const std::string& name) { return Analytics().find("\"" + name + "\""); }

    FreshInstall freshInstall;
    std::unique_ptr<Platform::Engine> engine;
    Platform::Ref<GameController> game;
};

}  // namespace Crashyard::Testing
