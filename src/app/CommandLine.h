#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Crashyard {

// What the executable was asked to do.
struct LaunchOptions {
    enum class Command { Play, Help };

    Command command = Command::Play;
    bool headless = false;
    double seconds = 0.0;  // headless: how long to run; 0 = not given
    std::optional<std::string> dataDirectory;
    std::uint64_t seed = 1;
};

struct ParsedCommandLine {
    std::optional<LaunchOptions> options;
    std::string error;  // set when options is empty
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace Crashyard
