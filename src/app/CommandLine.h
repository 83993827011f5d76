#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "match/DataSetType.h"

namespace Crashyard {

// What the executable was asked to do.
struct LaunchOptions {
    enum class Command { Play, Screenshot, ClearData, Script, Simulate, Help };

    Command command = Command::Play;
    bool headless = false;
    double seconds = 0.0;  // play --headless: how long to run; screenshot: when to take it
    std::optional<std::string> dataDirectory;
    std::uint64_t seed = 1;
    bool frameStats = false;  // play in the window: log the frame times at the end

    // screenshot
    std::string outputFile;
    std::string scenarioFile;  // script
    std::string sceneName;     // screenshot, play: empty for the default scene of the command
    int width = 540;
    int height = 960;
    int frames = -1;  // frames to run before the picture; -1: from `seconds`, or a default

    // simulate
    std::int64_t matches = 10000;
    std::vector<std::string> skills;        // preset names, in the order given; empty: all of them
    std::vector<Data::DataSetType> tables;  // empty: all three
    // The batter model in milliseconds; each given one replaces that figure of the skills.
    std::optional<double> errorMeanMs;
    std::optional<double> errorSdMs;
    std::optional<double> reactionMeanMs;
    std::optional<double> reactionSdMs;
    int workers = 0;  // 0: one per processor
    std::string csvFile;
    std::string svgFile;

    // Settings of the service stand-ins, as given (`--remote-config FILE` ...), in order.
    std::vector<std::pair<std::string, std::string>> serviceSettings;
};

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // set when options is empty
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace Crashyard
