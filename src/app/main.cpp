#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"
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
    if (options.command == LaunchOptions::Command::Help) {
        std::cout << Crashyard::UsageText();
        return 0;
    }
    if (!options.headless || options.seconds <= 0.0) {
        std::cerr << "crashyard: only `play --headless --seconds N` runs in this build\n\n"
                  << Crashyard::UsageText();
        return 2;
    }
    if (options.dataDirectory) {
        Platform::DataDirectory::SetOverride(*options.dataDirectory);
    }
    Crashyard::GameApp app(options);
    app.RunHeadless(options.seconds);
    return 0;
}
