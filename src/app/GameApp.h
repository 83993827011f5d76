#pragma once

#include <memory>

#include "app/CommandLine.h"
#include "platform/Engine.h"

namespace Crashyard {

// Composition of the game: makes the engine, registers the scenes and loads the main scene.
class GameApp {
public:
    explicit GameApp(const LaunchOptions& options);
    ~GameApp();

    Platform::Engine& GetEngine() { return *engine_; }

    // Runs headless on the fixed step for the given simulated seconds.
    void RunHeadless(double seconds);

    static constexpr const char* MainSceneName = "Main";

private:
    void RegisterScenes();

    std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Crashyard
