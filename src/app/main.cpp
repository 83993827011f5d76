/*
 * Turns the command line into one run of the program and its exit code. The arguments are parsed
 * first, then the data directory and the service settings are put in place, and only then does the
 * chosen command start, so that it finds both ready. Play is the one command that goes on to build
 * the game here; the others return from the switch.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/ClearDataCommand.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScenarioRunner.h"
#include "app/ScreenshotCommand.h"
#include "app/SimulateCommand.h"
#include "platform/DataDirectory.h"
#include "platform/sdk/ServiceSettings.h"

namespace {

// The stand-ins' settings: defaults of the run, then the environment, then the command line.
bool ApplyServiceSettings(const Crashyard::LaunchOptions& options) {
    // Current() is taken by reference, so the values applied here are the ones shared with the
    // rest of the program.
    Platform::Sdk::ServiceSettings& settings = Platform::Sdk::ServiceSettings::Current();
    if (options.headless) {
        // This goes first so that the environment or the command line can still choose another
        // value.
        settings.Apply("ads-close-after", "0");  // nobody is there to press Close
    }
    std::string error = settings.ApplyEnvironment();
    for (const auto& [name, value] : options.serviceSettings) {
        // The first error stops the rest from being applied, so the message names the earliest
        // failure; an error from the environment skips all the command-line settings.
        if (error.empty()) {
            error = settings.Apply(name, value);
        }
    }
    if (!error.empty()) {
        std::cerr << "crashyard: " << error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using Crashyard::LaunchOptions;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const Crashyard::ParsedCommandLine parsed = Crashyard::ParseCommandLine(arguments);
    if (!parsed.options) {
        std::cerr << "crashyard: " << parsed.error << "\n\n" << Crashyard::UsageText();
        // Bad arguments and bad settings both end with 2, which sets them apart from the 1 of a
        // window that could not run.
        return 2;
    }
    const LaunchOptions& options = *parsed.options;
    if (options.dataDirectory) {
        Platform::DataDirectory::SetOverride(*options.dataDirectory);
    }
    if (!ApplyServiceSettings(options)) {
        return 2;
    }
    switch (options.command) {
        case LaunchOptions::Command::Help:
            std::cout << Crashyard::UsageText();
            return 0;
        case LaunchOptions::Command::Screenshot:
            return Crashyard::RunScreenshot(options);
        case LaunchOptions::Command::Script:
            return Crashyard::RunScenario(options, options.scenarioFile);
        case LaunchOptions::Command::Simulate:
            return Crashyard::RunSimulate(options);
        case LaunchOptions::Command::ClearData:
            return Crashyard::RunClearDataCommand(options.dataDirectory);
        case LaunchOptions::Command::Play:
            break;
    }
    Crashyard::GameApp app(options, options.sceneName);
    if (options.headless) {
        app.RunHeadless(options.seconds);
        return 0;
    }
    return app.RunWindowed(options) ? 0 : 1;
}
