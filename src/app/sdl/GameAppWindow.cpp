/*
 * Opens an SDL window of the requested size and runs the game's engine in it. If no backend can be
 * made, it returns false without running the engine.
 */
#include "app/GameApp.h"
#include "platform/sdl/SdlBackend.h"

namespace Crashyard {

bool GameApp::RunWindowed(const LaunchOptions& options) {
    Platform::Sdl::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.frameStats = options.frameStats;
    std::unique_ptr<Platform::Sdl::SdlBackend> backend = Platform::Sdl::SdlBackend::Create(window);
    if (!backend) {
        return false;
    }
    backend->Run(*engine_);
    return true;
}

}  // namespace Crashyard
