#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScenarioExpectation.h"

namespace Crashyard {

// What one line of a scenario asks for. The format is in docs/scenarios.md.
enum class ScenarioCommand {
    Seed,          // seed N: the random seed of every launch (before the first launch)
    Scene,         // scene NAME: start in this registered scene instead of the game's own
    Setting,       // setting NAME VALUE: a service stand-in option, as on the command line
    RemoteConfig,  // remote-config JSON: the server's remote settings for the next launch
    Legacy,        // legacy JSON: the older install's key-value store
    PlayerFile,    // player-file TEXT: the player's file as it lies on the disk
    Launch,
    Relaunch,
    Wait,      // wait SECONDS of game time on the fixed step
    Frames,    // frames N
    Tap,       // tap X Y, in screen pixels
    Press,     // press PATH: taps a widget by its path in the UI tree
    Type,      // type PATH TEXT: taps a text field and types into it
    TypeKeys,  // type-keys PATH TEXT: the same, one character a frame, as a player types
    Key,       // key NAME: an editing key for the focused field
    Swipe,     // swipe X1 Y1 X2 Y2 [SECONDS]
    Ads,       // ads primary|fallback [next-load|next-show] WHAT
    Ad,        // ad close|skip|click: a button of the ad on the screen
    Bat,       // bat perfect|hit|off: the player swings by themself at every ball from now on
    App,       // app background|foreground: the app leaves the screen or comes back
    Mark,      // later expectations look only at what happens from here on
    Expect,
};

struct ScenarioStep {
    int line = 0;
    ScenarioCommand command = ScenarioCommand::Wait;
    std::string source;  // the line as written, trimmed
    std::string name;    // path, option or scene name, network, key, ad button
    std::string option;  // ads: next-load or next-show, else empty
    std::string text;    // free text: file contents, typed text, option value
    std::vector<double> numbers;
    std::optional<ScenarioExpectation> expectation;
};

struct Scenario {
    std::vector<ScenarioStep> steps;
};

struct ScenarioParseResult {
    std::optional<Scenario> scenario;
    std::string error;  // "line 3: ...", set when scenario is empty
};

// Scenarios are typed by hand, but they carry whole files for the game to find.
inline constexpr std::size_t MaxScenarioFileBytes = 16 * 1024 * 1024;

ScenarioParseResult ParseScenario(std::string_view text);
ScenarioParseResult LoadScenarioFile(const std::string& path);

}  // namespace Crashyard
