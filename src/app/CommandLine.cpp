/*
 * Turns the words after the program's name into a filled LaunchOptions or one line of error text,
 * and holds the help text. ParseCommandLine takes an optional command first, then walks the
 * options from left to right, and checks what a command requires once they have all been read. The
 * small parsers answer true or false and leave the wording of the error to the option that called
 * them. The first mistake ends the parse, and the options gathered so far are dropped. The service
 * options are not spelled out here: their names, values and help come from ServiceSettings.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/SimulationBatter.h"
#include "platform/NumberText.h"
#include "platform/sdk/ServiceSettings.h"

namespace Crashyard {

namespace {

// 365 days of 86400 seconds. The error message for --seconds and --at writes the same figure out
// by hand, so change both together.
constexpr double MostSeconds = 31536000.0;  // a year

// Turns the platform's optional result into a yes or no, so that a parse can stand in a chain of
// conditions. On failure `value` keeps what it held, which leaves an option's default in place.
template <class Number>
bool ParseNumber(const std::string& text, Number& value) {
    const std::optional<Number> number = Platform::ParseNumber<Number>(text);
    value = number.value_or(value);
    return number.has_value();
}

// "540x960": both sides between 16 and 8192 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The text is cut at the first 'x': "540x960" is cut at 3 and gives "540" and "960". A text
    // without an 'x' is refused before the cut.
    const auto cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    // Both sides go into locals first, so that the caller's size changes as a pair or not at all.
    int w = 0;
    int h = 0;
    if (!ParseNumber(text.substr(0, cross), w) || !ParseNumber(text.substr(cross + 1), h) ||
        w < 16 || h < 16 || w > 8192 || h > 8192) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// The batter model's milliseconds: finite, within ten seconds, and not below `least`.
bool ParseMilliseconds(const std::string& text, double least, std::optional<double>& value) {
    // The finite test is needed because NaN compares false with both bounds and would pass them.
    // The limits themselves are allowed: with a `least` of 0, both 0 and 10000 are accepted.
    double number = 0.0;
    if (!ParseNumber(text, number) || !std::isfinite(number) || number < least ||
        std::fabs(number) > 10000.0) {
        return false;
    }
    // Set only on success, so an empty optional still means "not given", which differs from a
    // given 0.
    value = number;
    return true;
}

// Joins the preset names with commas for the error text of --skill, so a new preset shows up there
// by itself. The separator goes before each name but the first.
std::string SkillNames() {
    std::string names;
    for (const BatterSkill& skill : BatterSkillPresets()) {
        names += (names.empty() ? "" : ", ") + skill.name;
    }
    return names;
}

// The names are matched exactly, in lower case. The error text of --table and the help list the
// same three and have to follow a change here.
std::optional<Data::DataSetType> ParseTable(const std::string& name) {
    if (name == "easy") {
        return Data::DataSetType::Easy;
    }
    if (name == "normal") {
        return Data::DataSetType::Normal;
    }
    if (name == "advanced") {
        return Data::DataSetType::Advanced;
    }
    return std::nullopt;
}

// Keeps the order of first mention and drops repeats: "--skill expert --skill novice --skill
// expert" leaves expert, novice. Otherwise a repeated name would be in the list twice.
template <class T>
void AddOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

// The one way a parse ends badly: no options, and the reason in `error`.
ParsedCommandLine Fail(std::string error) {
    return {std::nullopt, std::move(error)};
}

// Expects the name without its two dashes, as the options are listed; the caller cuts them off.
bool IsServiceOption(const std::string& name) {
    const auto& options = Platform::Sdk::ServiceSettings::Options();
    return std::any_of(
        options.begin(), options.end(),
        [&](const Platform::Sdk::ServiceOption& option) { return option.name == name; });
}

std::string ServiceOptionsText() {
    std::string text = "\nService stand-ins (each also from its environment variable):\n";
    for (const Platform::Sdk::ServiceOption& option : Platform::Sdk::ServiceSettings::Options()) {
        // Pads the flag so that the help texts line up from column 34. A flag too long for that
        // still gets one space: 22 characters are filled up to 34, while 40 become 41.
        std::string flag = "  --" + option.name + " " + option.valueName;
        flag.resize(std::max<std::size_t>(flag.size() + 1, 34), ' ');
        text += flag + option.help + " (" + option.environmentVariable + ")\n";
    }
    return text;
}

}  // namespace

// The text is kept by hand beside the parser, so an option added below needs its line here too.
// The part on the service options is built at each call from their list.
std::string UsageText() {
    return "Usage: crashyard [command] [options]\n"
           "\n"
           "Commands:\n"
           "  play [--scene NAME] [--frame-stats]\n"
           "                                the game in a window (the default command), or a\n"
           "                                scene of the screenshots; F3 shows the frame time,\n"
           "                                draw calls and triangles; with --frame-stats the\n"
           "                                log tells when the first frame showed and, at the\n"
           "                                end, the median and 99th percentile frame time\n"
           "  play --headless --seconds N   run without a window for N seconds of simulated\n"
           "                                time on the fixed step, then exit\n"
           "  screenshot --out FILE.png     render a scene to a picture, without a display too\n"
           "      [--scene NAME] [--size WxH] [--frames N | --at SECONDS]\n"
           "                                scenes: README; a new player's files unless\n"
           "                                --data-dir is given\n"
           "  script FILE [--seed S]        play a scenario headless and print what the game did,\n"
           "                                as JSON lines (docs/scenarios.md)\n"
           "  simulate [--matches N] [--skill NAME]... [--table NAME]... [--workers N]\n"
           "      [--error-mean MS] [--error-sd MS] [--reaction-mean MS] [--reaction-sd MS]\n"
           "      [--csv FILE] [--svg FILE] [--seed S]\n"
           "                                play ladders, bonus games and challenges headless\n"
           "                                with model batters; print the balance per round,\n"
           "                                skill and bot table: about N games (default\n"
           "                                10000), each ladder played to its end. Skills\n"
           "                                novice, casual, skilled, expert; tables easy,\n"
           "                                normal, advanced (default: all). A model option\n"
           "                                (milliseconds) replaces that figure of the skills,\n"
           "                                or without --skill makes a \"custom\" one.\n"
           "                                Workers: one per processor unless given\n"
           "  clear-data [--data-dir DIR]   delete the player's save (the developer console's\n"
           "                                action)\n"
           "  help, --help                  show this text\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   keep the player's files in DIR (also: CRASHYARD_DATA_DIR)\n"
           "  --seed S         seed of the random numbers (default 1)\n" +
           ServiceOptionsText();
}

// Options are not tied to commands: one that belongs to another command is parsed and checked all
// the same. When a single-valued option is repeated, the later value wins.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    LaunchOptions options;
    std::size_t index = 0;
    // A first argument with a leading dash is already an option, and the command stays at its
    // default, Play. After this point a word without a dash is accepted only as the value of an
    // option.
    if (index < arguments.size() && !arguments[index].starts_with("-")) {
        const std::string& command = arguments[index++];
        if (command == "play") {
            options.command = LaunchOptions::Command::Play;
        } else if (command == "screenshot") {
            options.command = LaunchOptions::Command::Screenshot;
        } else if (command == "script") {
            options.command = LaunchOptions::Command::Script;
            // The file has to follow the command directly, so "script --seed 3 FILE" is refused
            // here, as the next word starts with a dash.
            if (index >= arguments.size() || arguments[index].starts_with("-")) {
                return Fail("script needs a scenario FILE");
            }
            options.scenarioFile = arguments[index++];
        } else if (command == "simulate") {
            options.command = LaunchOptions::Command::Simulate;
        } else if (command == "clear-data") {
            options.command = LaunchOptions::Command::ClearData;
        } else if (command == "help") {
            options.command = LaunchOptions::Command::Help;
        } else {
            return Fail("unknown command \"" + command + "\"");
        }
    }
    while (index < arguments.size()) {
        const std::string& argument = arguments[index++];
        const std::string* value = nullptr;
        // Takes the next argument as the option's value and moves past it, or answers false at the
        // end of the line. It does not look at a leading dash, which is what lets "--error-mean
        // -20" work. `value` may be read only after this has returned true, hence its place at the
        // front of each condition.
        auto needsValue = [&]() {
            value = index < arguments.size() ? &arguments[index++] : nullptr;
            return value != nullptr;
        };
        if (argument == "--help" || argument == "-h") {
            // Replaces the command but does not stop the parse, so a bad option further on is
            // still reported. What Play or Screenshot require is then not asked for: "screenshot
            // --help" passes without --out.
            options.command = LaunchOptions::Command::Help;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frame-stats") {
            options.frameStats = true;
        } else if (argument == "--seconds" || argument == "--at") {
            // Seconds become a count of frames: a year of them at most.
            if (!needsValue() || !ParseNumber(*value, options.seconds) ||
                !std::isfinite(options.seconds) || options.seconds < 0.0 ||
                options.seconds > MostSeconds ||
                (argument == "--seconds" && options.seconds == 0.0)) {
                return Fail(argument + " needs a positive number of seconds, at most 31536000");
            }
        } else if (argument == "--frames") {
            // Negative counts are refused, so that -1 can go on meaning "not given".
            if (!needsValue() || !ParseNumber(*value, options.frames) || options.frames < 0) {
                return Fail("--frames needs a whole number of frames");
            }
        } else if (argument == "--data-dir") {
            if (!needsValue() || value->empty()) {
                return Fail("--data-dir needs a directory");
            }
            options.dataDirectory = *value;
        } else if (argument == "--seed") {
            if (!needsValue() || !ParseNumber(*value, options.seed)) {
                return Fail("--seed needs a whole number");
            }
        } else if (argument == "--out") {
            if (!needsValue() || value->empty()) {
                return Fail("--out needs a file name");
            }
            options.outputFile = *value;
        } else if (argument == "--scene") {
            if (!needsValue() || value->empty()) {
                return Fail("--scene needs a scene name");
            }
            options.sceneName = *value;
        } else if (argument == "--size") {
            if (!needsValue() || !ParseSize(*value, options.width, options.height)) {
                return Fail("--size needs WIDTHxHEIGHT in pixels, e.g. 540x960");
            }
        } else if (argument == "--matches") {
            if (!needsValue() || !ParseNumber(*value, options.matches) || options.matches < 1 ||
                options.matches > 100'000'000) {
                return Fail("--matches needs a whole number of games from 1 to 100000000");
            }
        } else if (argument == "--skill") {
            // What is stored is the name, not the preset found, so a reader of the options has to
            // look it up again.
            if (!needsValue() || !FindBatterSkill(*value)) {
                return Fail("--skill needs one of " + SkillNames());
            }
            AddOnce(options.skills, *value);
        } else if (argument == "--table") {
            // A missing value and an unknown name both end up as an empty table, and so share one
            // error.
            const std::optional<Data::DataSetType> table =
                needsValue() ? ParseTable(*value) : std::nullopt;
            if (!table) {
                return Fail("--table needs easy, normal or advanced");
            }
            AddOnce(options.tables, *table);
        } else if (argument == "--error-mean") {
            if (!needsValue() || !ParseMilliseconds(*value, -10000.0, options.errorMeanMs)) {
                return Fail("--error-mean needs milliseconds, from -10000 to 10000");
            }
        } else if (argument == "--error-sd" || argument == "--reaction-mean" ||
                   argument == "--reaction-sd") {
            // Picks the field that the shared parse fills. Unlike --error-mean, these three start
            // at 0.
            std::optional<double>& figure = argument == "--error-sd"        ? options.errorSdMs
                                            : argument == "--reaction-mean" ? options.reactionMeanMs
                                                                            : options.reactionSdMs;
            if (!needsValue() || !ParseMilliseconds(*value, 0.0, figure)) {
                return Fail(argument + " needs milliseconds, from 0 to 10000");
            }
        } else if (argument == "--workers") {
            // 0 is refused here, so that the default 0 keeps its meaning of one per processor.
            if (!needsValue() || !ParseNumber(*value, options.workers) || options.workers < 1 ||
                options.workers > 256) {
                return Fail("--workers needs a whole number from 1 to 256");
            }
        } else if (argument == "--csv" || argument == "--svg") {
            if (!needsValue() || value->empty()) {
                return Fail(argument + " needs a file name");
            }
            (argument == "--csv" ? options.csvFile : options.svgFile) = *value;
        } else if (argument.starts_with("--") && IsServiceOption(argument.substr(2))) {
            if (!needsValue()) {
                return Fail(argument + " needs a value");
            }
            options.serviceSettings.emplace_back(argument.substr(2), *value);
        } else {
            return Fail("unknown option \"" + argument + "\"");
        }
    }
    // Checked after the loop because options may come in any order. `seconds` is 0 unless given,
    // so this catches a missing --seconds and also "play --headless --at 0".
    if (options.command == LaunchOptions::Command::Play && options.headless &&
        options.seconds <= 0.0) {
        return Fail("play --headless needs --seconds N");
    }
    // An empty name can only mean that --out was not given, as --out itself refuses an empty
    // value.
    if (options.command == LaunchOptions::Command::Screenshot && options.outputFile.empty()) {
        return Fail("screenshot needs --out FILE.png");
    }
    return {options, {}};
}

}  // namespace Crashyard
