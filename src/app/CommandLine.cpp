#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace Crashyard {

namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

ParsedCommandLine Fail(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

std::string UsageText() {
    return "Usage: crashyard [command] [options]\n"
           "\n"
           "Commands:\n"
           "  play --headless --seconds N   run the game without a window for N seconds of\n"
           "                                simulated time on the fixed step, then exit\n"
           "  help, --help                  show this text\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   keep the player's files in DIR (also: CRASHYARD_DATA_DIR)\n"
           "  --seed S         seed of the random numbers (default 1)\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    std::size_t index = 0;
    if (index < arguments.size() && !arguments[index].starts_with("-")) {
        const std::string& command = arguments[index++];
        if (command == "play") {
            options.command = LaunchOptions::Command::Play;
        } else if (command == "help") {
            options.command = LaunchOptions::Command::Help;
        } else {
            return Fail("unknown command \"" + command + "\"");
        }
    }
    while (index < arguments.size()) {
        const std::string& argument = arguments[index++];
        auto value = [&]() -> const std::string* {
            return index < arguments.size() ? &arguments[index++] : nullptr;
        };
        if (argument == "--help" || argument == "-h") {
            options.command = LaunchOptions::Command::Help;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--seconds") {
            const std::string* text = value();
            if (text == nullptr || !ParseNumber(*text, options.seconds) ||
                !std::isfinite(options.seconds) || options.seconds <= 0.0) {
                return Fail("--seconds needs a positive number");
            }
        } else if (argument == "--data-dir") {
            const std::string* text = value();
            if (text == nullptr || text->empty()) {
                return Fail("--data-dir needs a directory");
            }
            options.dataDirectory = *text;
        } else if (argument == "--seed") {
            const std::string* text = value();
            if (text == nullptr || !ParseNumber(*text, options.seed)) {
                return Fail("--seed needs a whole number");
            }
        } else {
            return Fail("unknown option \"" + argument + "\"");
        }
    }
    return {options, {}};
}

}  // namespace Crashyard
