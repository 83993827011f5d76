#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/Engine.h"

namespace Crashyard {

// Composition of the game: makes the engine, registers the scenes and loads the main scene.
class GameApp {
public:
    // `mainScene`: the scene to start with; empty for the game's own.
    explicit GameApp(const LaunchOptions& options, const std::string& mainScene = {});
    ~GameApp();

    Platform::Engine& GetEngine() { return *engine_; }

    // Runs headless on the fixed step for the given simulated seconds.
    void RunHeadless(double seconds);
    // Runs in a window until the player closes it; false when no window could be opened.
    bool RunWindowed(const LaunchOptions& options);

    static constexpr const char* MainSceneName = "Main";

private:
    void RegisterScenes();
    void InstallDeveloperConsole();

    std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Crashyard
