/*
 * Reads a scenario's text into a list of steps, one for each line that is neither blank nor a
 * comment. ParseScenario takes the first word as the command, and ParseArguments checks the rest
 * and files it under name, option, text, numbers or expectation, depending on the command. The
 * first line that does not fit ends the parse with a message carrying its line number, and no
 * partial scenario is returned. Code that plays the steps can therefore rely on the fields its
 * command needs.
 */
#include "app/ScenarioFile.h"
#include "app/ScenarioWords.h"

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <utility>

#include "platform/FileSystem.h"
#include "platform/NumberText.h"

namespace Crashyard {

namespace {

struct CommandName {
    std::string_view word;
    ScenarioCommand command;
};

// FindCommand searches this table, so a command without an entry here is reported as an unknown
// step even if the enum and the switch below know it.
constexpr CommandName kCommands[] = {
    {"seed", ScenarioCommand::Seed},       {"scene", ScenarioCommand::Scene},
    {"setting", ScenarioCommand::Setting}, {"remote-config", ScenarioCommand::RemoteConfig},
    {"legacy", ScenarioCommand::Legacy},   {"player-file", ScenarioCommand::PlayerFile},
    {"launch", ScenarioCommand::Launch},   {"relaunch", ScenarioCommand::Relaunch},
    {"wait", ScenarioCommand::Wait},       {"frames", ScenarioCommand::Frames},
    {"tap", ScenarioCommand::Tap},         {"press", ScenarioCommand::Press},
    {"type", ScenarioCommand::Type},       {"type-keys", ScenarioCommand::TypeKeys},
    {"key", ScenarioCommand::Key},         {"swipe", ScenarioCommand::Swipe},
    {"ads", ScenarioCommand::Ads},         {"ad", ScenarioCommand::Ad},
    {"bat", ScenarioCommand::Bat},         {"app", ScenarioCommand::App},
    {"mark", ScenarioCommand::Mark},       {"expect", ScenarioCommand::Expect},
};

// Infinity and NaN are turned away here, as NaN would slip through the range comparisons in
// TakeNumbers.
std::optional<double> ParseNumber(std::string_view word) {
    const std::optional<double> value = Platform::ParseNumber<double>(word);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

// What a step's numbers may be: each becomes a count of frames, a seed, pixels or seconds, and
// a value past these could not be turned into one.
struct NumberRange {
    double most;
    bool whole;
    const char* what;
};
// Up to 2^53 a double holds each whole number exactly, so a seed comes out of the later cast as it
// was written.
constexpr NumberRange Seeds{9007199254740992.0, true, "a whole number from 0 to 2^53"};
constexpr NumberRange Seconds{86400.0, false, "seconds from 0 to 86400 (a day)"};
constexpr NumberRange FrameCounts{5184000.0, true, "a whole number of frames up to 5184000"};
constexpr NumberRange Pixels{100000.0, false, "pixels from 0 to 100000"};

// Reads `count` numbers, then up to `optional` more; the first `leading` of them in the range
// `first`, the rest in `others`. False with `error` set otherwise.
bool TakeNumbers(std::string_view rest, std::size_t count, std::size_t optional, ScenarioStep& step,
                 std::string& error, NumberRange first, std::size_t leading = 99,
                 NumberRange others = Seconds) {
    while (!rest.empty()) {
        const std::string_view word = TakeWord(rest);
        const std::optional<double> number = ParseNumber(word);
        // The range goes by the number's position. For "swipe 10 20 10 200 0.5" the size is 0 to 3
        // for the first four, which are pixels, and 4 for the last, which is seconds. With the
        // default of 99 leading numbers a command uses one range throughout.
        const NumberRange& range = step.numbers.size() < leading ? first : others;
        if (!number || *number < 0.0 || *number > range.most ||
            (range.whole && std::floor(*number) != *number)) {
            error = "expected " + std::string(range.what) + ", not \"" + std::string(word) + "\"";
            return false;
        }
        step.numbers.push_back(*number);
    }
    // This check is what lets the runner index the numbers without looking at their count. Tap has
    // exactly two and swipe has four or five.
    if (step.numbers.size() < count || step.numbers.size() > count + optional) {
        error = "expected " + std::to_string(count) +
                (optional > 0 ? " to " + std::to_string(count + optional) : std::string()) +
                " numbers";
        return false;
    }
    return true;
}

// Takes the next word as the step's name when it is one of `words`; otherwise says which words
// the step needs ("needs close, skip or click"), with `after` at the end.
bool TakeOneOf(std::string_view& rest, std::initializer_list<std::string_view> words,
               ScenarioStep& step, std::string& error, std::string_view after = {}) {
    step.name = std::string(TakeWord(rest));
    for (const std::string_view word : words) {
        if (step.name == word) {
            return true;
        }
    }
    error = "needs ";
    std::size_t index = 0;
    for (const std::string_view word : words) {
        if (index > 0) {
            // For three words the separators are ", " before the second and " or " before the
            // third.
            error += index + 1 == words.size() ? " or " : ", ";
        }
        error += word;
        ++index;
    }
    error += after;
    return false;
}

bool ParseAds(std::string_view rest, ScenarioStep& step, std::string& error) {
    if (!TakeOneOf(rest, {"primary", "fallback"}, step, error, " first")) {
        return false;
    }
    // Looks ahead without taking the word, because the option may be left out. "primary next-load
    // fail-to-load,load" gives option "next-load" and text "fail-to-load,load"; without the option
    // all that follows the network's name is text.
    if (rest.starts_with("next-load") || rest.starts_with("next-show")) {
        step.option = std::string(TakeWord(rest));
    }
    step.text = std::string(rest);
    if (step.text.empty()) {
        error = "needs what the network does";
        return false;
    }
    return true;
}

// The arguments of one command; false with `error` set when they do not fit.
bool ParseArguments(std::string_view rest, ScenarioStep& step, std::string& error) {
    // Takes one word off the front of the arguments. Where a command needs both a name and a text,
    // this has to run before needsText, which copies whatever is left.
    auto needsName = [&](const char* what) {
        step.name = std::string(TakeWord(rest));
        if (step.name.empty()) {
            error = std::string("needs ") + what;
            return false;
        }
        return true;
    };
    // Copies the remainder whole, spaces included, but does not take it off, so it must be the
    // last thing a command reads.
    auto needsText = [&](const char* what) {
        step.text = std::string(rest);
        if (step.text.empty()) {
            error = std::string("needs ") + what;
            return false;
        }
        return true;
    };
    switch (step.command) {
        case ScenarioCommand::Seed:
            return TakeNumbers(rest, 1, 0, step, error, Seeds);
        case ScenarioCommand::Scene:
            return needsName("a scene name");
        case ScenarioCommand::Setting:
            // For "setting a b c" the name is "a" and the text "b c". The && also stops at a
            // missing name, so its message is not replaced by the one about the value.
            return needsName("an option name") && needsText("a value");
        case ScenarioCommand::RemoteConfig:
        case ScenarioCommand::Legacy:
            return needsText("a JSON object");
        case ScenarioCommand::PlayerFile:
            return needsText("the file's contents");
        case ScenarioCommand::Wait:
            return TakeNumbers(rest, 1, 0, step, error, Seconds);
        case ScenarioCommand::Frames:
            return TakeNumbers(rest, 1, 0, step, error, FrameCounts);
        case ScenarioCommand::Tap:
            return TakeNumbers(rest, 2, 0, step, error, Pixels);
        case ScenarioCommand::Swipe:
            // From, to, and how long it takes.
            return TakeNumbers(rest, 4, 1, step, error, Pixels, 4, Seconds);
        case ScenarioCommand::Press:
            return needsName("a widget path");
        case ScenarioCommand::Type:
        case ScenarioCommand::TypeKeys:
            return needsName("a widget path") && needsText("the text to type");
        case ScenarioCommand::Key:
            return needsName("a key name");
        case ScenarioCommand::Ads:
            return ParseAds(rest, step, error);
        case ScenarioCommand::Ad:
            if (!TakeOneOf(rest, {"close", "skip", "click"}, step, error)) {
                return false;
            }
            break;
        case ScenarioCommand::Bat:
            if (!TakeOneOf(rest, {"perfect", "hit", "off"}, step, error)) {
                return false;
            }
            break;
        case ScenarioCommand::App:
            if (!TakeOneOf(rest, {"background", "foreground"}, step, error)) {
                return false;
            }
            break;
        case ScenarioCommand::Expect:
            // The expectation writes its own error text, and ParseScenario puts the line number
            // and "expect" in front of it.
            step.expectation = ScenarioExpectation::Parse(rest, error);
            return step.expectation.has_value();
        case ScenarioCommand::Launch:
        case ScenarioCommand::Relaunch:
        case ScenarioCommand::Mark:
            break;
    }
    // Commands that left the switch by break come here: those without arguments, and ad, bat and
    // app after their one word. The others have returned above.
    if (!rest.empty()) {
        error = "takes nothing after it";
        return false;
    }
    return true;
}

std::optional<ScenarioCommand> FindCommand(std::string_view word) {
    for (const CommandName& entry : kCommands) {
        if (entry.word == word) {
            return entry.command;
        }
    }
    return std::nullopt;
}

}  // namespace

ScenarioParseResult ParseScenario(std::string_view text) {
    Scenario scenario;
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines and comments are skipped, so the number matches the one an
        // editor shows.
        ++lineNumber;
        std::string_view rest = Trim(line);
        // A "#" opens a comment only as the first character of the trimmed line. Further on it
        // belongs to the arguments.
        if (rest.empty() || rest.front() == '#') {
            continue;
        }
        ScenarioStep step;
        step.line = lineNumber;
        // A copy is needed, because the view points into a line buffer that the next pass
        // overwrites.
        step.source = std::string(rest);
        const std::string_view word = TakeWord(rest);
        const std::optional<ScenarioCommand> command = FindCommand(word);
        auto fail = [&](const std::string& why) {
            return ScenarioParseResult{std::nullopt,
                                       "line " + std::to_string(lineNumber) + ": " + why};
        };
        if (!command) {
            return fail("unknown step \"" + std::string(word) + "\"");
        }
        step.command = *command;
        std::string error;
        if (!ParseArguments(rest, step, error)) {
            return fail(std::string(word) + " " + error);
        }
        scenario.steps.push_back(std::move(step));
    }
    // A text with nothing but blank lines and comments is a valid scenario with no steps.
    return {std::move(scenario), {}};
}

ScenarioParseResult LoadScenarioFile(const std::string& path) {
    const Platform::FsResult<std::string> text = Platform::DefaultFileSystem().ReadFile(
        path, Platform::ReadLimits{MaxScenarioFileBytes, Platform::LinkPolicy::Follow});
    if (!text) {
        return {std::nullopt, "cannot read the scenario \"" + path + "\": " + text.Error().text};
    }
    ScenarioParseResult result = ParseScenario(text.Value());
    // The parser knows only line numbers, so the path is put in front here.
    if (!result.scenario) {
        result.error = path + ": " + result.error;
    }
    return result;
}

}  // namespace Crashyard
