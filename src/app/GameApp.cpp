#include "app/GameApp.h"

#include "platform/HeadlessDriver.h"

namespace Crashyard {

GameApp::GameApp(const LaunchOptions& options)
    : engine_(std::make_unique<Platform::Engine>(Platform::EngineOptions{options.seed})) {
    RegisterScenes();
    engine_->Scenes().LoadMainScene(MainSceneName);
}

GameApp::~GameApp() = default;

void GameApp::RegisterScenes() {
    engine_->Scenes().Register(MainSceneName, Platform::SceneRecipe{[](Platform::Engine&,
                                                                       Platform::Scene&) {}});
}

void GameApp::RunHeadless(double seconds) { Platform::HeadlessDriver(*engine_).RunFor(seconds); }

}  // namespace Crashyard
