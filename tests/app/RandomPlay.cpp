/*
 * Turns random draws into one-line scenario steps, plays them on the real game and checks what
 * came of them. Steps go through Do, which parses the line, records it, plays it and then reads
 * the new trace entries and asks the ledger. A fault travels upward as a string, where empty means
 * all is well, so callers stop at the first one that is not empty. Between random stretches, Check
 * steers the game back to the menu, audits the coins and may play a match; at a fault, Report
 * writes the recorded lines out as a replayable scenario.
 */
#include "RandomPlay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScenarioFile.h"
#include "flow/GameController.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/RenderQueries.h"
#include "platform/SceneObject.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTextInput.h"
#include "ui/UIController.h"

namespace Crashyard::Testing {

namespace {

constexpr int ScreenWidth = 1080;
constexpr int ScreenHeight = 1920;
// The written run starts with a comment and the seed.
constexpr int FirstStepLine = 3;
// Half a second each: two minutes of the game's time to get back to the menu.
constexpr int AttemptsToGetBack = 240;
// Also the number of one-second waits PlayToAResult makes before it gives up.
constexpr int SecondsToAResult = 75;
constexpr const char* NameField = "Lobby/MainMenu/NameField";

// The way back from each of the game's screens, tried in this order; the first one that can be
// pressed is taken.
constexpr const char* WaysBack[] = {
    "InGame/GamePause/MainMenuButton",
    "InGame/ProgressReward/Card/BackButton",
    "InGame/MatchResult/NoThanksButton",
    "InGame/MatchResult/ContinueButton",
    "InGame/BonusRoundResult/ContinueButton",
    "InGame/HUD/PauseMatchButton",
    "Lobby/MessageBox/NoButton",
    "Lobby/Settings/BackButton",
    "Lobby/EarnReward/BackButton",
    "Lobby/Shop/BackButton",
};
// The services' own screens over the game close with these.
constexpr const char* OverlayWaysBack[] = {"Close", "NotNow"};
// The console is the developer's, not the player's: it can clear the record.
constexpr const char* ConsoleCanvas = "DeveloperConsole";

// RandomStep writes the lengths of this array and the four below it as exclusive bounds: 7, 3, 2,
// 3 and 2. An entry added without raising its bound is not drawn, and one removed without lowering
// it is read past the end.
constexpr const char* Keys[] = {"backspace", "delete", "left", "right", "home", "end", "enter"};
constexpr const char* Battings[] = {"perfect", "hit", "off"};
constexpr const char* Networks[] = {"primary", "fallback"};
constexpr const char* Shows[] = {"finish", "skip", "fail-to-play"};
constexpr const char* Loads[] = {"load", "fail-to-load"};
constexpr const char* ResultScreens[] = {"MatchResult", "TournamentResult", "BonusRoundResult"};

// Two decimals are what gets played as well as what gets written, since Do parses this text: a
// drawn 1.2345 becomes a wait of 1.23 both in the run and in its replay.
std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

Platform::Sdk::ServiceHost* Host(Platform::Engine& engine) {
    return engine.FindObjectOfType<Platform::Sdk::ServiceHost>();
}

bool AnOverlayIsUp(Platform::Engine& engine) {
    Platform::Sdk::ServiceHost* host = Host(engine);
    return host != nullptr && (host->Ads().Visible() || host->RatingPrompt().Visible() ||
                               host->Leaderboard().Visible());
}

// Collects names from the widget upward, then joins them in reverse. StartButton, MainMenu, Lobby
// becomes "Lobby/MainMenu/StartButton"; the canvas's own name is left out.
std::string PathBelow(const Platform::SceneObject& canvas, const Platform::SceneObject& widget) {
    std::vector<const std::string*> names{&widget.Name()};
    for (const Platform::SceneObject* node = widget.Parent(); node != nullptr && node != &canvas;
         node = node->Parent()) {
        names.push_back(&node->Name());
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!path.empty()) {
            path += '/';
        }
        path += **name;
    }
    return path;
}

// Shown, and the top-most thing at its centre, as a finger would find it.
bool Pressable(const Platform::UiEventSystem& events, Platform::SceneObject& widget) {
    const auto* rect = widget.GetBehaviour<Platform::UiRect>();
    if (rect == nullptr || !widget.ActiveInHierarchy()) {
        return false;
    }
    const Platform::SceneObject* hit = events.HitTest(rect->ScreenCenter());
    // A child on top counts too, such as a label drawn over its button.
    return hit != nullptr && (hit == &widget || hit->IsChildOf(widget));
}

// Depth first, adding paths in tree order. An inactive node ends the walk for its whole subtree,
// while a node that is itself a widget still has its children visited.
void CollectPressable(const Platform::UiEventSystem& events, const Platform::SceneObject& canvas,
                      Platform::SceneObject& node, std::vector<std::string>& widgets) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    const bool widget = node.GetBehaviour<Platform::UiButton>() != nullptr ||
                        node.GetBehaviour<Platform::UiTextInput>() != nullptr;
    if (widget && Pressable(events, node)) {
        widgets.push_back(PathBelow(canvas, node));
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        CollectPressable(events, canvas, node.Child(i), widgets);
    }
}

}  // namespace

// One seed feeds both the step draws here and the runner, and Report writes the same seed at the
// head of the scenario.
RandomPlay::RandomPlay(Options options, const std::string& dataDirectory)
    : options_(options),
      dataDirectory_(dataDirectory),
      random_(options.seed),
      runner_({dataDirectory, options.seed, {}}) {}

// With 1000 steps and 150 between checks, the full check runs after steps 150, 300 and so on to
// 900, and a last one without a match ends the run. A random step may record several lines, so the
// step count is not the line count. stepsBetweenChecks is a divisor and must not be zero.
std::string RandomPlay::Run() {
    std::string fault = Do("launch");
    for (int step = 1; fault.empty() && step <= options_.steps; ++step) {
        fault = RandomStep();
        if (fault.empty() && step % options_.stepsBetweenChecks == 0) {
            fault = Check(true);
        }
    }
    if (fault.empty()) {
        fault = Check(false);
    }
    return fault.empty() ? fault : Report(fault);
}

// --- steps ---------------------------------------------------------------------------------------

std::string RandomPlay::Do(const std::string& line) {
    // The line goes through the scenario parser rather than straight to the runner, so a recorded
    // line is one the parser has read as exactly one step.
    ScenarioParseResult parsed = ParseScenario(line);
    if (!parsed.scenario || parsed.scenario->steps.size() != 1) {
        return "the random play wrote a step it cannot read: " + line;
    }
    ScenarioStep step = std::move(parsed.scenario->steps.front());
    // Taken before the line is stored: the first step gets 0 + 3 = 3, its place in the file below
    // Report's two header lines.
    step.line = static_cast<int>(lines_.size()) + FirstStepLine;
    // Stored before it is played, so that a step that fails is itself in the report and the
    // replay.
    lines_.push_back(line);
    if (!runner_.Play(step)) {
        return "a step could not be done: " + runner_.Failures().back();
    }
    std::string fault = ReadTrace();
    return fault.empty() ? ledger_.AfterStep() : fault;
}

// Picks up where the previous call stopped, as traceRead_ outlives the call, so an entry is
// counted once. The first fault is kept, but the loop goes on to the end to keep the ad and match
// counts complete.
std::string RandomPlay::ReadTrace() {
    const std::vector<ScenarioTrace::Entry>& entries = runner_.Trace().Entries();
    std::string fault;
    for (; traceRead_ < entries.size(); ++traceRead_) {
        const ScenarioTrace::Entry& entry = entries[traceRead_];
        const std::string type = entry.value("type", std::string());
        if (type == "launch" && runner_.Game() != nullptr) {
            // Called even when a fault is already held, so the ledger hears of the launch either
            // way; only its answer is dropped then.
            std::string launched = ledger_.Launched(*runner_.Game());
            fault = fault.empty() ? launched : fault;
        } else if (type == "event" && entry.value("backend", std::string()) == "events" &&
                   entry.value("kind", std::string()) == "ad" &&
                   entry["parameters"].value("action", std::string()) == "Show") {
            // Counted as the networks report them: an ad left at once is on the screen for no
            // frame at all.
            ledger_.AdShown();
        } else if (type == "match") {
            ++matchesFinished_;
        } else if (type == "log" && entry.value("level", std::string()) == "error" &&
                   fault.empty()) {
            fault = "the game logged an error: " + entry.value("text", std::string());
        }
    }
    return fault;
}

std::string RandomPlay::RandomStep() {
    // In the background, four steps in ten bring the app back; the others fall through and act on
    // the paused app. In the foreground the test stops at the flag and uses up no random draw.
    if (inBackground_ && Chance(0.4)) {
        inBackground_ = false;
        return Do("app foreground");
    }
    // One roll from 0 to 999 against rising limits, so a branch's share is the gap to the limit
    // before it: presses 30%, taps 480 - 300 = 18%, waits 17%, relaunches 0.5%. Changing one limit
    // also changes the share of the next branch.
    const int roll = Between(0, 1000);
    if (roll < 300) {
        return PressSomething();
    }
    if (roll < 480) {
        return Do("tap " + std::to_string(Between(0, ScreenWidth)) + " " +
                  std::to_string(Between(0, ScreenHeight)));
    }
    if (roll < 650) {
        // Seven waits in ten are short. The second draw splits the other 30%: 0.3 x 0.83 is about
        // 25% middling and the remaining 5% or so long.
        const double seconds = Chance(0.7)    ? Seconds(0.05, 1.5)
                               : Chance(0.83) ? Seconds(1.5, 6.0)
                                              : Seconds(10.0, 40.0);
        return Do("wait " + Fixed(seconds));
    }
    if (roll < 710) {
        return Do("frames " + std::to_string(Between(1, 9)));
    }
    if (roll < 750) {
        return Do("swipe " + std::to_string(Between(0, ScreenWidth)) + " " +
                  std::to_string(Between(0, ScreenHeight)) + " " +
                  std::to_string(Between(0, ScreenWidth)) + " " +
                  std::to_string(Between(0, ScreenHeight)) + " " + Fixed(Seconds(0.05, 1.0)));
    }
    if (roll < 780) {
        inBackground_ = !inBackground_;
        return Do(inBackground_ ? "app background" : "app foreground");
    }
    if (roll < 785) {
        // A relaunch ends the background state, so the flag must not carry over to the new game.
        inBackground_ = false;
        return Do("relaunch");
    }
    if (roll < 830) {
        Platform::Sdk::ServiceHost* host = runner_.Game() ? Host(*runner_.Game()) : nullptr;
        // With no ad up there is no button to press, so a short wait takes the step's place.
        if (host == nullptr || !host->Ads().Visible()) {
            return Do("wait 0.20");
        }
        const Platform::Sdk::AdOverlay& ad = host->Ads();
        // A close button wins over the others. A skip button is used half the time, and otherwise
        // the ad is clicked.
        return Do(ad.HasCloseButton()  ? "ad close"
                  : ad.HasSkipButton() ? (Chance(0.5) ? "ad skip" : "ad click")
                                       : "ad click");
    }
    if (roll < 860) {
        const std::string network = Networks[Between(0, 2)];
        return Chance(0.6) ? Do("ads " + network + " next-show " + Shows[Between(0, 3)])
                           : Do("ads " + network + " next-load " + Loads[Between(0, 2)]);
    }
    if (roll < 890) {
        // Remembered because PlayToAResult changes the batting for its match and puts this one
        // back.
        batting_ = Battings[Between(0, 3)];
        return Do("bat " + batting_);
    }
    if (roll < 930) {
        return Do(std::string("key ") + Keys[Between(0, 7)]);
    }
    const std::vector<std::string> widgets = PressableWidgets();
    // When the name field cannot be pressed, rolls from 930 to 949 fall through to the taps below,
    // whose share then grows from 5% to 7%.
    if (roll < 950 && std::find(widgets.begin(), widgets.end(), NameField) != widgets.end()) {
        // One to six letters, each from a to z, as the upper bounds 7 and 26 are excluded.
        std::string name(static_cast<std::size_t>(Between(1, 7)), 'a');
        for (char& letter : name) {
            letter = static_cast<char>('a' + Between(0, 26));
        }
        return Do(std::string("type ") + NameField + " " + name);
    }
    // Fingers all over the screen in one frame.
    std::string fault;
    // The count is drawn once, giving two to four taps. No wait or frames step is put between
    // them.
    for (int finger = Between(2, 5); fault.empty() && finger > 0; --finger) {
        fault = Do("tap " + std::to_string(Between(0, ScreenWidth)) + " " +
                   std::to_string(Between(0, ScreenHeight)));
    }
    return fault;
}

// A press on whatever is shown; now and then a second and third finger in the same frame, on
// whatever is shown then.
std::string RandomPlay::PressSomething() {
    std::string fault;
    // One finger in eight presses out of ten, otherwise two or three.
    const int fingers = Chance(0.2) ? Between(2, 4) : 1;
    for (int finger = 0; fault.empty() && finger < fingers; ++finger) {
        // Gathered afresh for each finger, as the press before may have opened or closed
        // something.
        const std::vector<std::string> widgets = PressableWidgets();
        if (widgets.empty()) {
            // The first finger finding nothing still plays a step, so game time moves on. For a
            // later finger the fault is empty here and the step simply ends.
            return finger == 0 ? Do("wait 0.10") : fault;
        }
        fault = Do("press " +
                   widgets[static_cast<std::size_t>(Between(0, static_cast<int>(widgets.size())))]);
    }
    return fault;
}

// --- checks --------------------------------------------------------------------------------------

// Back to the menu, the coins audited there, and now and then a match played from it to its
// result, where the random steps go on: the result's offers get their share of taps.
std::string RandomPlay::Check(bool playAMatch) {
    // The audit and the match both need the menu, so a failure to get there ends the check.
    std::string fault = BackToTheMenu();
    if (fault.empty()) {
        fault = ledger_.Audit(dataDirectory_);
    }
    if (fault.empty() && playAMatch) {
        fault = PlayToAResult();
    }
    return fault;
}

// Each attempt takes at most one action and then waits half a second, so 240 attempts give the two
// minutes. The background is dealt with first, because AtTheMenu says no while the application is
// paused. When nothing can be pressed, for instance during a loading screen, the attempt is just
// the wait.
std::string RandomPlay::BackToTheMenu() {
    for (int attempt = 0; attempt < AttemptsToGetBack; ++attempt) {
        std::string fault;
        if (inBackground_) {
            inBackground_ = false;
            fault = Do("app foreground");
        } else if (AtTheMenu()) {
            // A game on its way through the versus screen would start behind the menu.
            fault = Do("wait 2.50");
            // Asked again after the wait; if the menu has gone by then, the loop carries on with
            // the next attempt.
            if (fault.empty() && AtTheMenu()) {
                return {};
            }
        } else if (Platform::Sdk::ServiceHost* host = Host(*runner_.Game());
                   host != nullptr && host->Ads().HasCloseButton()) {
            fault = Do("ad close");
        } else if (const std::string way = WayBack(); !way.empty()) {
            fault = Do("press " + way);
        }
        if (fault.empty()) {
            fault = Do("wait 0.50");
        }
        if (!fault.empty()) {
            return fault;
        }
    }
    return "the game did not come back to the main menu in two minutes; " + WhatIsShown();
}

std::string RandomPlay::PlayToAResult() {
    const std::string batting = batting_;
    // Marks the end of the trace before the match starts, so that the result screen of an earlier
    // match is not taken for this one's.
    const std::size_t from = runner_.Trace().Entries().size();
    // Goes through Do, which leaves batting_ alone, so the batting of the random steps can be
    // restored once the result is up.
    std::string fault = Do("bat perfect");
    if (fault.empty()) {
        fault = Do("press Lobby/MainMenu/StartButton");
    }
    for (int second = 0; fault.empty() && second < SecondsToAResult; ++second) {
        fault = Do("wait 1");
        // Looks in the trace instead of at the screen, so a result recorded during the second
        // counts even if it is no longer showing.
        if (fault.empty() &&
            ScreenSeenSince(from, {std::begin(ResultScreens), std::end(ResultScreens)})) {
            return Do("bat " + batting);
        }
    }
    return fault.empty() ? "a match started from the menu did not reach its result in " +
                               std::to_string(SecondsToAResult) + " s; " + WhatIsShown()
                         : fault;
}

bool RandomPlay::AtTheMenu() {
    Platform::Engine* engine = runner_.Game();
    // An exact comparison: a slowed or stopped clock means the game is not settled at the menu.
    if (engine == nullptr || engine->IsApplicationPaused() || AnOverlayIsUp(*engine) ||
        engine->GetTime().timeScale != 1.0f) {
        return false;
    }
    const GameController* game = engine->FindObjectOfType<GameController>();
    const Match* match = engine->FindObjectOfType<Match>();
    const bool matchRunning =
        match != nullptr && match->IsMatchStarted() && !match->IsMatchFinished();
    // The controller, the match and the widgets must all agree. The menu alone is not enough, as
    // it can be active with the shop, the settings or a message box over it.
    return game != nullptr && !game->IsMatchPlaying() && !matchRunning && Shown("Lobby/MainMenu") &&
           !Shown("InGame") && !Shown("Loading") && !Shown("Lobby/Shop") &&
           !Shown("Lobby/Settings") && !Shown("Lobby/EarnReward") && !Shown("Lobby/MessageBox");
}

// Starts at the given index; one equal to the trace's size finds nothing until more entries
// arrive.
bool RandomPlay::ScreenSeenSince(std::size_t entry, const std::vector<std::string>& names) const {
    const std::vector<ScenarioTrace::Entry>& entries = runner_.Trace().Entries();
    for (std::size_t i = entry; i < entries.size(); ++i) {
        if (entries[i].value("type", std::string()) == "screen" &&
            std::find(names.begin(), names.end(), entries[i].value("name", std::string())) !=
                names.end()) {
            return true;
        }
    }
    return false;
}

// Only chooses the widget; the caller presses it. Service overlays come first, then the game's own
// list in its order, so a pressable pause menu button is taken before the HUD's pause button.
std::string RandomPlay::WayBack() {
    const std::vector<std::string> widgets = PressableWidgets();
    const auto pressable = [&](const std::string& path) {
        return std::find(widgets.begin(), widgets.end(), path) != widgets.end();
    };
    for (const std::string& widget : widgets) {
        // Compares the last part of the path alone. Without a slash, rfind gives npos, which plus
        // one wraps to 0 and keeps the whole name.
        const std::string name = widget.substr(widget.rfind('/') + 1);
        if (std::find(std::begin(OverlayWaysBack), std::end(OverlayWaysBack), name) !=
            std::end(OverlayWaysBack)) {
            return widget;
        }
    }
    for (const char* way : WaysBack) {
        if (pressable(way)) {
            return way;
        }
    }
    return {};
}

std::string RandomPlay::WhatIsShown() {
    Platform::Engine* engine = runner_.Game();
    if (engine == nullptr) {
        return "the game is not running";
    }
    std::string shown = "shown:";
    // Lists the active direct children of the three containers, for example " Lobby/MainMenu"; a
    // missing container adds nothing.
    if (Platform::UiCanvas* canvas = GameCanvas()) {
        for (const char* container : {"Loading", "Lobby", "InGame"}) {
            Platform::SceneObject* object = canvas->Find(container);
            for (std::size_t i = 0; object != nullptr && i < object->ChildCount(); ++i) {
                if (object->Child(i).ActiveInHierarchy()) {
                    shown += std::string(" ") + container + "/" + object->Child(i).Name();
                }
            }
        }
    }
    const Match* match = engine->FindObjectOfType<Match>();
    const GameController* game = engine->FindObjectOfType<GameController>();
    return shown + (AnOverlayIsUp(*engine) ? "; a service's overlay is up" : "") +
           (match != nullptr ? "; match started " + std::to_string(match->IsMatchStarted()) +
                                   ", finished " + std::to_string(match->IsMatchFinished()) + ", " +
                                   Fixed(match->RemainingTime()) + " s left"
                             : "") +
           (game != nullptr ? "; playing " + std::to_string(game->IsMatchPlaying()) + ", paused " +
                                  std::to_string(game->IsMatchPaused())
                            : "") +
           "; time scale " + Fixed(engine->GetTime().timeScale);
}

// --- what is on the screen -----------------------------------------------------------------------

std::vector<std::string> RandomPlay::PressableWidgets() {
    std::vector<std::string> widgets;
    Platform::Engine* engine = runner_.Game();
    const Platform::UiEventSystem* events =
        engine != nullptr ? engine->FindObjectOfType<Platform::UiEventSystem>() : nullptr;
    if (events == nullptr) {
        return widgets;
    }
    for (Platform::UiCanvas* canvas : events->Canvases()) {
        Platform::SceneObject& root = canvas->Object();
        if (root.Name() == ConsoleCanvas) {
            continue;
        }
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            CollectPressable(*events, root, root.Child(i), widgets);
        }
    }
    return widgets;
}

// The canvas sits on the same object as the UI controller. Null without a game, a controller or a
// canvas there, and Shown and WhatIsShown allow for that.
Platform::UiCanvas* RandomPlay::GameCanvas() {
    Platform::Engine* engine = runner_.Game();
    const UI::UIController* ui =
        engine != nullptr ? engine->FindObjectOfType<UI::UIController>() : nullptr;
    return ui != nullptr ? ui->Object().GetBehaviour<Platform::UiCanvas>() : nullptr;
}

// A path that is not found counts as not shown, so AtTheMenu's negated tests also hold for screens
// that do not exist.
bool RandomPlay::Shown(const char* path) {
    const Platform::UiCanvas* canvas = GameCanvas();
    const Platform::SceneObject* found = canvas != nullptr ? canvas->Find(path) : nullptr;
    return found != nullptr && found->ActiveInHierarchy();
}

// --- the run -------------------------------------------------------------------------------------

std::string RandomPlay::Report(const std::string& fault) const {
    // The name depends on the seed alone, so a second failing run of that seed replaces the first
    // one's file.
    const std::filesystem::path written =
        std::filesystem::temp_directory_path() /
        ("crashyard-random-play-seed-" + std::to_string(options_.seed) + ".scenario");
    std::ofstream file(written);
    // These two lines come before the steps; adding or removing one means changing FirstStepLine.
    file << "# Random play, seed " << options_.seed << ": " << fault << "\n";
    file << "seed " << options_.seed << "\n";
    for (const std::string& line : lines_) {
        file << line << "\n";
    }
    std::string report = fault + "\n  after " + std::to_string(lines_.size()) + " steps of seed " +
                         std::to_string(options_.seed) + "; replay them with: crashyard script " +
                         written.string() + "\n  the last steps:";
    // At most the last 30 lines: with 50 recorded, it starts at index 20. The file holds them all.
    const std::size_t first = lines_.size() > 30 ? lines_.size() - 30 : 0;
    for (std::size_t i = first; i < lines_.size(); ++i) {
        report += "\n    " + lines_[i];
    }
    return report;
}

// Draws by plain arithmetic on the engine's output, which the language fixes, so that a seed
// plays the same run with any standard library.
bool RandomPlay::Chance(double probability) {
    return Seconds(0.0, 1.0) < probability;
}

// The upper bound is excluded, and high must be greater than low, as the difference is the
// divisor. Between(2, 5) with a raw draw of 7 gives 2 + 7 % 3 = 3.
int RandomPlay::Between(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<std::uint64_t>(high - low));
}

double RandomPlay::Seconds(double low, double high) {
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53 into [0,
    // 1). A raw draw of 2^63 becomes 2^52, then 0.5, and Seconds(1.5, 6.0) returns 3.75.
    const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
}

}  // namespace Crashyard::Testing
