#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/GameApp.h"
#include "app/ScreenshotCommand.h"
#include "platform/DataDirectory.h"

int main(int argc, char** argv) {
    using Crashyard::LaunchOptions;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Crashyard::ParsedCommandLine parsed = Crashyard::ParseCommandLine(arguments);
    if (!parsed.options) {
        std::cerr << "crashyard: " << parsed.error << "\n\n" << Crashyard::UsageText();
        return 2;
    }
    const LaunchOptions& options = *parsed.options;
    if (options.dataDirectory) {
        Platform::DataDirectory::SetOverride(*options.dataDirectory);
    }
    switch (options.command) {
        case LaunchOptions::Command::Help:
            std::cout << Crashyard::UsageText();
            return 0;
        case LaunchOptions::Command::Screenshot:
            return Crashyard::RunScreenshot(options);
        case LaunchOptions::Command::Play:
            break;
    }
    if (options.headless) {
        Crashyard::GameApp app(options);
        app.RunHeadless(options.seconds);
        return 0;
    }
    // Until the game's own scenes exist, the window shows the engine demo.
    Crashyard::GameApp app(options, Crashyard::DemoSceneName);
    return app.RunWindowed(options.width, options.height) ? 0 : 1;
}
