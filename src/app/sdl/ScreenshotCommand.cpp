/*
 * Renders the game for a number of frames and writes the last picture to a PNG file. The data
 * directory is settled before the app is built, and the backend draws once before and once after
 * the frames are run without drawing. The exit code is 0 only when the file has been written.
 */
#include "app/ScreenshotCommand.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/DemoScene.h"
#include "app/GameApp.h"
#include "app/ScratchDataDirectory.h"
#include "platform/DataDirectory.h"
#include "platform/HeadlessDriver.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlBackend.h"

namespace Crashyard {

namespace {

constexpr int DefaultFrames = 30;

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// A frame count wins over seconds, and 0 is a real count that runs nothing; a negative one means
// none was given. Seconds round up to whole steps: with a step of 0.25, 1.1 seconds give 5 frames.
// The tiny subtraction keeps a quotient a hair above a whole number from adding a frame.
std::uint64_t FramesToRun(const LaunchOptions& options, float step) {
    if (options.frames >= 0) {
        return static_cast<std::uint64_t>(options.frames);
    }
    if (options.seconds > 0.0) {
        return static_cast<std::uint64_t>(std::ceil(options.seconds / step - 1e-9));
    }
    return DefaultFrames;
}

}  // namespace

int RunScreenshot(const LaunchOptions& options) {
    if (!HasDisplay()) {
        // The final 0 keeps a driver the user has already set. This must happen before the backend
        // is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // A picture of the game shows a new player and leaves the player's own files untouched,
    // unless a data directory is named.
    std::optional<ScratchDataDirectory> scratch;
    // The scratch directory is declared before the app, so it is destroyed after it and outlives
    // its use.
    if (!options.dataDirectory) {
        scratch.emplace();
        Platform::DataDirectory::SetOverride(scratch->Path());
    }
    GameApp app(options, options.sceneName.empty() ? DemoSceneName : options.sceneName);
    Platform::Engine& engine = app.GetEngine();

    std::unique_ptr<Platform::Sdl::SdlBackend> backend = Platform::Sdl::SdlBackend::Create(
        Platform::Sdl::WindowOptions::ForPictures(options.width, options.height));
    if (!backend) {
        std::cerr << "crashyard: no window to render into\n";
        return 1;
    }
    // One drawn frame first, so the UI learns the screen size before the scene runs.
    backend->Render(engine);
    Platform::HeadlessDriver(engine).RunFrames(FramesToRun(options, engine.FixedStep()));
    // The frames above draw nothing, so the scene is drawn again before its pixels are read.
    backend->Render(engine);
    const std::vector<std::uint8_t> pixels = backend->ReadPixels();
    if (!Platform::Sdl::WritePng(options.outputFile, backend->Width(), backend->Height(), pixels)) {
        return 1;
    }
    std::cout << "crashyard: wrote " << options.outputFile << " (" << backend->Width() << "x"
              << backend->Height() << ")\n";
    return 0;
}

}  // namespace Crashyard
