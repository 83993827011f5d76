#include <iostream>

#include "app/GameApp.h"
#include "app/ScreenshotCommand.h"

// A build without a window backend (the game's core under Node) still plays headless, runs
// scenarios and simulates; what needs a screen says so and fails.

namespace Crashyard {

namespace {

constexpr const char* NoWindowText =
    "crashyard: this build has no window; use play --headless, script or simulate\n";

}  // namespace

bool GameApp::RunWindowed(const LaunchOptions&) {
    std::cerr << NoWindowText;
    return false;
}

int RunScreenshot(const LaunchOptions&) {
    std::cerr << NoWindowText;
    return 1;
}

}  // namespace Crashyard
