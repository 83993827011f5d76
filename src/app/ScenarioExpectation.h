#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class Engine;
}

namespace Crashyard {

class ScenarioTrace;

// One "expect" line of a scenario: something the game must have done since the last mark (an
// analytics event, a log line, a screen, a save, a match result) or something that must be so
// now (a value in the player's file, a label's text, a widget shown or hidden).
struct ScenarioExpectation {
    enum class Kind {
        Event,
        Cloud,
        Screen,
        Overlay,
        Log,
        Error,
        Save,
        Match,
        Saved,
        Text,
        Shown,
        Hidden
    };

    Kind kind = Kind::Event;
    // How many matching trace entries: unset means at least one; "not" is 0.
    std::optional<int> count;
    std::string subject;  // event or screen name, log text, widget path, file key, match field
    std::string value;    // the expected value of saved, match and text

    // "event UIClick:StartButton:MainMenu", "not screen Shop", "2 save", "saved /CurrentCoin 25".
    // Returns an error text when the words make no expectation.
    static std::optional<ScenarioExpectation> Parse(std::string_view words, std::string& error);

    // Empty when it holds, else what was found instead.
    std::string Check(const ScenarioTrace& trace, Platform::Engine* engine,
                      const std::string& dataDirectory) const;
};

}  // namespace Crashyard
