#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/PngWriter.h"
#include "platform/SceneObject.h"
#include "platform/sdl/SdlBackend.h"
#include "ui/UIController.h"

namespace Crashyard::Testing {

// The portrait phone screen that the pictures of the lobby, shop and progress screens are taken at.
constexpr int PhoneScreenWidth = 540;
constexpr int PhoneScreenHeight = 960;

// A window of its own for a picture of the engine's scene: drawn offscreen, so no display is
// needed, without sound, and of a fixed size. Empty when the window cannot be made.
inline std::unique_ptr<Platform::Sdl::SdlBackend> OpenOffscreenWindow(Platform::Engine& engine,
                                                                      int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Platform::Sdl::WindowOptions window;
    window.width = width;
    window.height = height;
    window.resizable = false;
    window.sound = false;
    auto backend = Platform::Sdl::SdlBackend::Create(window);
    if (backend != nullptr) {
        // One drawn frame first, so the UI learns the screen size before the scene runs.
        backend->Render(engine);
    }
    return backend;
}

// Distinct colours on a sparse grid of the picture, one pixel in `everyNthPixel`: a blank screen
// or a lone backdrop has few.
inline std::size_t ColoursIn(const std::vector<std::uint8_t>& pixels,
                             std::size_t everyNthPixel = 29) {
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 4 * everyNthPixel) {
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
    }
    return colours.size();
}

// Whether the widget at `path` below the game's UI canvas is up on the screen.
inline bool IsShown(const Platform::Engine& engine, const std::string& path) {
    const auto* game = engine.FindObjectOfType<GameController>();
    const UI::UIController* ui = game != nullptr ? game->GetUIController() : nullptr;
    const Platform::SceneObject* widget = ui != nullptr ? ui->Object().Find(path) : nullptr;
    return widget != nullptr && widget->ActiveInHierarchy();
}

// Keeps the picture as <name>.png in the folder CRASHYARD_SCREEN_PICTURES names, for a look by
// eye when asked for; without it nothing is written.
inline void KeepPictureWhenAsked(const std::string& name, int width, int height,
                                 const std::vector<std::uint8_t>& pixels) {
    if (const char* keep = std::getenv("CRASHYARD_SCREEN_PICTURES")) {
        Platform::WritePng(std::string(keep) + "/" + name + ".png", width, height, pixels);
    }
}

// A scene's name as a test's name, which may not hold a dash.
inline std::string TestNameOfScene(std::string scene) {
    std::erase(scene, '-');
    return scene;
}

}  // namespace Crashyard::Testing
