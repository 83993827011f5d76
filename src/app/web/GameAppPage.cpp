#include <iostream>

#include "app/GameApp.h"
#include "app/ScreenshotCommand.h"
#include "platform/web/WebBackend.h"

// The game in a browser page: the page is its window, and runs it until it is closed.

namespace Crashyard {

bool GameApp::RunWindowed(const LaunchOptions& options) {
    std::unique_ptr<Platform::Web::WebBackend> page =
        Platform::Web::WebBackend::Create(*engine_, options.frameStats);
    if (!page) {
        return false;
    }
    page->Run();
    return true;
}

int RunScreenshot(const LaunchOptions&) {
    std::cerr << "crashyard: the page takes no screenshots of its own; the browser does\n";
    return 1;
}

}  // namespace Crashyard
