/*
 * Puts the game together around one engine that it owns. The scenes are registered before the
 * first one is loaded, because loading goes by name. The developer console comes last, on an
 * object that outlives scene changes.
 */
#include "app/GameApp.h"

#include "app/ClearDataCommand.h"
#include "app/DemoScene.h"
#include "app/LobbyScreenScenes.h"
#include "app/MainScene.h"
#include "app/MatchScene.h"
#include "app/PopupScreenScenes.h"
#include "app/ProgressScreenScenes.h"
#include "app/ScreenScenes.h"
#include "app/ShopScreenScenes.h"
#include "app/art/ArtGallery.h"
#include "flow/DataUtility.h"
#include "platform/DeveloperConsole.h"
#include "platform/HeadlessDriver.h"

namespace Crashyard {

GameApp::GameApp(const LaunchOptions& options, const std::string& mainScene)
    : engine_(std::make_unique<Platform::Engine>(Platform::EngineOptions{options.seed})) {
    RegisterScenes();
    // A scene asked for by name starts without the player's record being loaded here; the game's
    // own scene has it ready before the first frame.
    if (mainScene.empty()) {
        engine_->Scenes().LoadMainScene(MainSceneName);
        DataUtility::Instance();  // the player's record is loaded, or made, before anything runs
    } else {
        engine_->Scenes().LoadMainScene(mainScene);
    }
    InstallDeveloperConsole();
}

GameApp::~GameApp() = default;

void GameApp::RegisterScenes() {
    Platform::SceneManager& scenes = engine_->Scenes();
    RegisterGameScenes(scenes, MainSceneName);
    scenes.Register(DemoSceneName, Platform::SceneRecipe{&BuildDemoScene});
    RegisterScreenScenes(scenes);
    RegisterLobbyScreenScenes(scenes);
    RegisterShopScreenScenes(scenes);
    RegisterPopupScreenScenes(scenes);
    RegisterProgressScreenScenes(scenes);
    RegisterMatchScenes(scenes);
    scenes.Register(Art::ArtGallerySceneName, Platform::SceneRecipe{&Art::BuildArtGallery});
}

void GameApp::InstallDeveloperConsole() {
    Platform::SceneObject& object = engine_->CreateObject("DeveloperConsole");
    engine_->DontDestroyOnLoad(object);
    // The action captures the engine itself rather than this GameApp. The engine sits behind a
    // unique_ptr, so its address stays the same for as long as the console exists.
    Platform::Engine& engine = *engine_;
    object.AddBehaviour<Platform::DeveloperConsole>().AddAction("ClearAllPlayerData", [&engine] {
        // Quitting at once keeps the record still in memory from being saved back.
        ClearAllPlayerDataAction();
        engine.RequestQuit();
    });
}

void GameApp::RunHeadless(double seconds) {
    // The driver is a temporary that lasts for this one run; the engine keeps its state
    // afterwards.
    Platform::HeadlessDriver(*engine_).RunFor(seconds);
}

}  // namespace Crashyard
