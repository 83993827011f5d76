/*
 * Plays a parsed scenario against the real game without a window and writes what happens to a
 * trace. Set-up steps go to Prepare, which changes settings or files and needs no running game;
 * all others first make sure the game is launched and go to Act or, for expectations, to Check.
 * Game time passes only in RunFrames, which steps the engine, polls the trace and closes the game
 * when it asks to quit. For that reason app_ can be empty after any call that runs frames and has
 * to be looked at again. Process-wide settings are changed for the runner's lifetime and put back
 * by its destructor.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

#include "app/GameApp.h"
#include "app/ScratchDataDirectory.h"
#include "flow/DataUtility.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/LegacyPreferences.h"
#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/sdk/ServiceHost.h"
#include "platform/ui/UiEventSystem.h"

namespace Crashyard {

namespace {

using Platform::Sdk::AdOutcome;
using Platform::Sdk::ServiceSettings;

// 2027-01-15 09:00 UTC: every run of a scenario starts its services' clock here unless the
// scenario or the command line says otherwise, so time stamps and due times repeat.
constexpr std::int64_t DefaultStartTime = 1800003600;
constexpr double DefaultSwipeSeconds = 0.25;
constexpr const char* RemoteConfigFileName = "scenario-remote-config.json";
// Where a batting scenario swings: the middle of the perfect window, and of the rest of the
// hit window.
constexpr float PerfectSwingProgress = 0.975f;
constexpr float GoodSwingProgress = 0.85f;

struct KeyName {
    std::string_view word;
    Platform::UiKey key;
};

constexpr KeyName kKeys[] = {
    {"backspace", Platform::UiKey::Backspace}, {"delete", Platform::UiKey::Delete},
    {"left", Platform::UiKey::Left},           {"right", Platform::UiKey::Right},
    {"home", Platform::UiKey::Home},           {"end", Platform::UiKey::End},
    {"enter", Platform::UiKey::Enter},
};

// Steps listed here do not start the game. Prepare's switch has to handle the same commands, since
// RunStep chooses between Prepare and Act by this answer.
bool IsSetUp(ScenarioCommand command) {
    switch (command) {
        case ScenarioCommand::Seed:
        case ScenarioCommand::Scene:
        case ScenarioCommand::Setting:
        case ScenarioCommand::RemoteConfig:
        case ScenarioCommand::Legacy:
        case ScenarioCommand::PlayerFile:
        case ScenarioCommand::Ads:
        case ScenarioCommand::Bat:
        case ScenarioCommand::Mark:
            return true;
        default:
            return false;
    }
}

// SetAds treats any other outcome as one of showing an ad, so a new loading outcome has to be
// added here.
bool IsLoadOutcome(AdOutcome outcome) {
    return outcome == AdOutcome::Load || outcome == AdOutcome::FailToLoad;
}

Platform::UiEventSystem* EventSystem(Platform::Engine& engine) {
    return engine.FindObjectOfType<Platform::UiEventSystem>();
}

std::uint64_t FramesFor(double seconds, float step) {
    // Rounds up, so the wait is never cut short by part of a frame. The tiny subtraction keeps a
    // quotient a hair above a whole number from costing one more frame. With a step of 0.25, 1
    // second is 4 frames and 1.1 seconds is 5; zero seconds is no frame.
    return static_cast<std::uint64_t>(std::ceil(seconds / step - 1e-9));
}

// Needs two numbers from the given index on, which the parser's count check has made sure of for
// tap and swipe.
Platform::Vec2 Point(const std::vector<double>& numbers, std::size_t first) {
    return {static_cast<float>(numbers[first]), static_cast<float>(numbers[first + 1])};
}

}  // namespace

// The override path and the settings in force are kept before the body changes either, so that the
// destructor can put them back.
ScenarioRunner::ScenarioRunner(Options options)
    : options_(std::move(options)),
      savedOverride_(Platform::DataDirectory::CurrentSources().overridePath),
      savedSettings_(ServiceSettings::Current()),
      trace_(options_.dataDirectory, options_.sink) {
    Platform::DataDirectory::SetOverride(options_.dataDirectory);
    ServiceSettings& settings = ServiceSettings::Current();
    // Only gaps are filled: a start time or closing delay that is already set stays as it is.
    if (!settings.startTime) {
        settings.startTime = DefaultStartTime;
    }
    // Nobody is there to press Close unless the scenario says it will.
    for (Platform::Sdk::AdNetworkSettings* network :
         {&settings.primaryAds, &settings.fallbackAds}) {
        if (!network->closeAfterSeconds) {
            network->closeAfterSeconds = 0.0;
        }
    }
    // The trace carries every log line; printing them too would only double them.
    Platform::Log::SetConsoleEnabled(false);
    trace_.TakeFilesAsSeen();
}

ScenarioRunner::~ScenarioRunner() {
    // The game goes first, while the data directory and settings it ran with are still in force.
    // Restoring them earlier would let its closing work see the wrong ones.
    Shutdown();
    Platform::Log::SetConsoleEnabled(true);
    ServiceSettings::Current() = savedSettings_;
    // An empty path means there was no override before, so it is cleared rather than set to an
    // empty one.
    if (savedOverride_.empty()) {
        Platform::DataDirectory::ClearOverride();
    } else {
        Platform::DataDirectory::SetOverride(savedOverride_);
    }
}

bool ScenarioRunner::Run(const Scenario& scenario) {
    bool stepsDone = true;
    for (const ScenarioStep& step : scenario.steps) {
        // A step that cannot be carried out ends the run, as later steps build on it. A failed
        // expectation does not: Play still returns true for it, so one run can report several.
        if (!Play(step)) {
            stepsDone = false;
            break;
        }
    }
    // Closing the game here, and not first in the destructor, puts its "exit" entry and last
    // effects before "end" in the trace.
    Shutdown();
    trace_.Record("end", {{"ok", failures_.empty()}, {"failures", failures_.size()}});
    return stepsDone && failures_.empty();
}

bool ScenarioRunner::Play(const ScenarioStep& step) {
    if (!IsSetUp(step.command)) {
        // Expectations count as steps of the running game too, so an expect line at the very top
        // launches it.
        EnsureLaunched();
    }
    if (step.expectation) {
        Check(step);
        return true;
    }
    // Recorded before the step runs, so that whatever it causes follows it in the trace.
    trace_.Record("step", {{"line", step.line}, {"step", step.source}});
    const std::string why = RunStep(step);
    if (why.empty()) {
        return true;
    }
    trace_.Record("step-failed", {{"line", step.line}, {"why", why}});
    failures_.push_back("line " + std::to_string(step.line) + ": " + step.source + ": " + why);
    return false;
}

void ScenarioRunner::Check(const ScenarioStep& step) {
    const std::string found = step.expectation->Check(trace_, Game(), options_.dataDirectory);
    trace_.Record(
        "expect",
        {{"line", step.line}, {"expect", step.source}, {"ok", found.empty()}, {"found", found}});
    // An empty answer means the expectation holds. The same text goes into the trace and, on
    // failure, into the list that decides Run's result.
    if (!found.empty()) {
        failures_.push_back("line " + std::to_string(step.line) + ": " + step.source + ": " +
                            found);
    }
}

Platform::Engine* ScenarioRunner::Game() {
    // Null while no game is running, which Check and the trace both have to allow for.
    return app_ ? &app_->GetEngine() : nullptr;
}

std::string ScenarioRunner::RunStep(const ScenarioStep& step) {
    if (IsSetUp(step.command)) {
        return Prepare(step);
    }
    std::string why = Act(step);
    // The step may have run frames in which the game quit, so the pointer is tested again before
    // polling.
    if (app_) {
        trace_.Poll(&app_->GetEngine());  // what the step did at once comes right after it
    }
    return why;
}

std::string ScenarioRunner::Prepare(const ScenarioStep& step) {
    switch (step.command) {
        case ScenarioCommand::Seed:
            // The launch count never goes down, so the seed stays the same over all launches of
            // one run.
            if (launches_ > 0) {
                return "the seed is chosen before the first launch";
            }
            options_.seed = static_cast<std::uint64_t>(step.numbers[0]);
            return {};
        case ScenarioCommand::Scene:
            if (launches_ > 0) {
                return "the scene is chosen before the first launch";
            }
            sceneName_ = step.name;
            return {};
        case ScenarioCommand::Setting:
            return ApplySetting(step.name, step.text);
        case ScenarioCommand::RemoteConfig: {
            // Parsed only to refuse what is not a JSON object. The file gets the text as it was
            // written, not a reformatted copy.
            const nlohmann::json settings = nlohmann::json::parse(step.text, nullptr, false);
            if (settings.is_discarded() || !settings.is_object()) {
                return "the remote settings are one JSON object";
            }
            ServiceSettings::Current().remoteConfigPath =
                (std::filesystem::path(options_.dataDirectory) / RemoteConfigFileName).string();
            return WriteDataFile(RemoteConfigFileName, step.text);
        }
        case ScenarioCommand::Legacy:
            return WriteDataFile(std::string(Platform::LegacyPreferences::FileName), step.text);
        case ScenarioCommand::PlayerFile: {
            std::string why =
                WriteDataFile(std::string(DataUtility::PlayerDataFileName), step.text);
            trace_.TakePlayerFileAsSeen();  // the scenario's own file is no save of the game's
            return why;
        }
        case ScenarioCommand::Ads:
            return SetAds(step);
        case ScenarioCommand::Mark:
            trace_.Mark();
            return {};
        case ScenarioCommand::Bat:
            // Takes effect with the next frame run and stays until another bat step, through
            // relaunches too.
            batting_ = step.name;
            return {};
        default:
            return "not a set-up step";
    }
}

std::string ScenarioRunner::Act(const ScenarioStep& step) {
    // Relies on Play having launched the game; app_ is not tested here.
    Platform::Engine& engine = app_->GetEngine();
    Platform::UiEventSystem* events = EventSystem(engine);
    const bool needsEvents =
        step.command == ScenarioCommand::Tap || step.command == ScenarioCommand::Press ||
        step.command == ScenarioCommand::Type || step.command == ScenarioCommand::TypeKeys ||
        step.command == ScenarioCommand::Key || step.command == ScenarioCommand::Swipe;
    // Checked once for all pointer and key steps, so the cases below and the start of Swipe use
    // the event system without testing it again.
    if (needsEvents && events == nullptr) {
        return "no UI event system in the scene";
    }
    switch (step.command) {
        case ScenarioCommand::Launch:
            return {};  // the game was started just before, if it was not running
        case ScenarioCommand::Relaunch:
            // Launch destroys the old game, which leaves the engine and event system fetched above
            // dangling. Nothing may use them after this call.
            Launch();
            return {};
        case ScenarioCommand::Wait:
            RunFrames(FramesFor(step.numbers[0], engine.FixedStep()));
            return {};
        case ScenarioCommand::Frames:
            RunFrames(static_cast<std::uint64_t>(step.numbers[0]));
            return {};
        case ScenarioCommand::Tap:
            events->Tap(Point(step.numbers, 0));
            return {};
        case ScenarioCommand::Press:
            return events->TapWidget(step.name) ? std::string() : "cannot press " + step.name;
        case ScenarioCommand::Type:
        case ScenarioCommand::TypeKeys:
            if (!events->TapWidget(step.name)) {
                return "cannot tap " + step.name;
            }
            // The tap worked but gave no field the focus, so typing would have nowhere to go.
            if (events->FocusedInput() == nullptr) {
                return step.name + " is no text field";
            }
            if (step.command == ScenarioCommand::Type) {
                // The whole text arrives at once and no frame passes. The type-keys form runs one
                // frame after each character instead.
                events->TypeText(step.text);
            } else {
                TypeKeyByKey(step.text);
            }
            return {};
        case ScenarioCommand::Key:
            for (const KeyName& key : kKeys) {
                if (key.word == step.name) {
                    events->PressKey(key.key);
                    return {};
                }
            }
            return "unknown key " + step.name +
                   " (use backspace, delete, left, right, home, end, enter)";
        case ScenarioCommand::Swipe:
            return Swipe(step);
        case ScenarioCommand::Ad:
            return PressAdButton(step.name);
        case ScenarioCommand::App:
            // The parser lets through only "background" and "foreground", so anything but the
            // first means coming back.
            engine.SetApplicationPaused(step.name == "background");
            return {};
        default:
            return "not a step of the running game";
    }
}

void ScenarioRunner::TypeKeyByKey(const std::string& text) {
    // Goes by code points and not bytes, so a character of several bytes is typed whole.
    for (const char32_t character : Platform::Utf8::Decode(text)) {
        // Looked up anew each time, because the frame run for the previous character may have
        // closed the game or changed its scene.
        Platform::UiEventSystem* events = app_ ? EventSystem(app_->GetEngine()) : nullptr;
        if (events == nullptr) {
            return;
        }
        events->TypeText(Platform::Utf8::Encode(std::u32string(1, character)));
        RunFrames(1);
    }
}

std::string ScenarioRunner::Swipe(const ScenarioStep& step) {
    Platform::Engine& engine = app_->GetEngine();
    const Platform::Vec2 from = Point(step.numbers, 0);
    const Platform::Vec2 to = Point(step.numbers, 2);
    const double seconds = step.numbers.size() > 4 ? step.numbers[4] : DefaultSwipeSeconds;
    // At least one frame, even for a swipe of 0 seconds, so that the division below is by no less
    // than 1 and the finger makes its move.
    const std::uint64_t frames = std::max<std::uint64_t>(1, FramesFor(seconds, engine.FixedStep()));
    // The finger lands and is seen where it landed, then moves a share of the way each frame.
    EventSystem(engine)->PointerDown(from);
    RunFrames(1);
    for (std::uint64_t frame = 1; frame <= frames && app_; ++frame) {
        // The share of the way ends at exactly 1, so the last move lands on the end point. With 5
        // frames it is 0.2, 0.4, 0.6, 0.8 and 1. The frame after the touch comes on top, making 6
        // in all.
        const float along = static_cast<float>(frame) / static_cast<float>(frames);
        if (Platform::UiEventSystem* events = EventSystem(app_->GetEngine())) {
            events->PointerMove(
                {from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along});
        }
        RunFrames(1);
    }
    // If the game quit during the swipe there is nothing to lift the finger from, and the step
    // still counts as done.
    if (Platform::UiEventSystem* events = app_ ? EventSystem(app_->GetEngine()) : nullptr) {
        events->PointerUp(to);
    }
    return {};
}

std::string ScenarioRunner::SetAds(const ScenarioStep& step) {
    // Without next-load or next-show the words describe the network's lasting behaviour, and go in
    // as the setting "primary-ads" or "fallback-ads".
    if (step.option.empty()) {
        return ApplySetting(step.name + "-ads", step.text);
    }
    ServiceSettings& settings = ServiceSettings::Current();
    Platform::Sdk::AdNetworkSettings& network =
        step.name == "primary" ? settings.primaryAds : settings.fallbackAds;
    const bool loads = step.option == "next-load";
    std::string_view rest = step.text;
    while (!rest.empty()) {
        // Takes the list apart at its commas. For "fail-to-load,load" the comma is at 12, so the
        // first word is "fail-to-load" and "load" remains; the second pass finds no comma, takes
        // the whole and leaves nothing, which ends the loop.
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        const std::optional<AdOutcome> outcome = Platform::Sdk::ParseAdOutcome(word);
        // Refuses unknown words and also known ones of the wrong sort, such as "finish" after
        // next-load. Accepted outcomes are added behind those already queued, so several ads lines
        // build up one queue.
        if (!outcome || IsLoadOutcome(*outcome) != loads) {
            return "\"" + std::string(word) + "\" is no outcome of " + step.option +
                   (loads ? " (use load, fail-to-load)" : " (use finish, skip, fail-to-play)");
        }
        (loads ? network.nextLoads : network.nextShows).push_back(*outcome);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return {};
}

std::string ScenarioRunner::PressAdButton(const std::string& button) {
    Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current();
    if (host == nullptr) {
        return "the services are not running";
    }
    Platform::Sdk::AdOverlay& ad = host->Ads();
    // Anything other than close or skip is a click on the ad itself; the parser admits just these
    // three words.
    const bool pressed = button == "close"  ? ad.PressClose()
                         : button == "skip" ? ad.PressSkip()
                                            : ad.PressAd();
    return pressed ? std::string() : "no " + button + " button of an ad on the screen";
}

std::string ScenarioRunner::ApplySetting(const std::string& name, const std::string& value) {
    ServiceSettings& settings = ServiceSettings::Current();
    // Undoes the delay of 0 that the constructor fills in, by emptying it for both networks. Other
    // values go through the ordinary settings.
    if (name == "ads-close-after" && value == "never") {
        settings.primaryAds.closeAfterSeconds.reset();
        settings.fallbackAds.closeAfterSeconds.reset();
        return {};
    }
    return settings.Apply(name, value);
}

std::string ScenarioRunner::WriteDataFile(const std::string& name, const std::string& content) {
    const std::filesystem::path path = std::filesystem::path(options_.dataDirectory) / name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    // Closed before the state is tested, because buffered text may reach the disk only now and a
    // failure would otherwise go unnoticed.
    file.close();
    return file ? std::string() : "cannot write " + trace_.Anonymised(path.string());
}

void ScenarioRunner::EnsureLaunched() {
    if (!app_) {
        Launch();
    }
}

void ScenarioRunner::Launch() {
    // The old game has to be gone before the new one is built. Assigning the new pointer alone
    // would construct the second game while the first still existed.
    Shutdown();
    ++launches_;
    // Recorded before the game is constructed, so that the effects of its start-up come after this
    // entry. An empty scene name is shown as the main scene here but handed on empty to GameApp.
    trace_.Record("launch", {{"run", launches_},
                             {"scene", sceneName_.empty() ? GameApp::MainSceneName : sceneName_},
                             {"seed", options_.seed}});
    LaunchOptions launch;
    launch.seed = options_.seed;
    launch.headless = true;
    launch.dataDirectory = options_.dataDirectory;
    app_ = std::make_unique<GameApp>(launch, sceneName_);
    // Picks up what start-up did before the first frame is run.
    trace_.Poll(&app_->GetEngine());
}

void ScenarioRunner::Shutdown() {
    // Makes repeated calls harmless: Run closes the game, and the destructor calls this again.
    if (!app_) {
        return;
    }
    trace_.Record("exit", {{"run", launches_}});
    app_.reset();
    // One more look after the game is destroyed, with no engine, to catch what closing it left
    // behind.
    trace_.Poll(nullptr);
}

void ScenarioRunner::RunFrames(std::uint64_t frames) {
    // A quit empties app_, which ends the loop and drops the remaining frames.
    for (std::uint64_t frame = 0; frame < frames && app_; ++frame) {
        Platform::Engine& engine = app_->GetEngine();
        ++frames_;
        // The frame count is not reset by a launch, so trace times keep rising over relaunches.
        // The time is that of the frame's end and is set before the step, so entries made during
        // it carry it.
        trace_.SetTime(static_cast<double>(frames_) * engine.FixedStep());
        // Comes before the step, because a press has to be waiting in the input when the frame
        // that covers its moment runs.
        SwingIfDue(engine);
        engine.StepFixed();
        trace_.Poll(&engine);
        if (engine.QuitRequested()) {
            trace_.Record("quit", {{"run", launches_}});
            // Destroys the engine the local reference points to, so this has to stay the last
            // thing done in the pass.
            Shutdown();
        }
    }
}

// A swing is a key press at the exact moment the ball reaches the middle of the chosen part of
// the hit window, given to the frame that covers that moment; one swing per ball, none at a ball
// that has shown its bomb.
void ScenarioRunner::SwingIfDue(Platform::Engine& engine) {
    if (batting_ == "off") {
        return;
    }
    const Match* match = engine.FindObjectOfType<Match>();
    Ball* ball = match != nullptr ? match->PitchedPlayerBall() : nullptr;
    if (ball == nullptr || !ball->IsFlyingToBatter()) {
        // Balls come back from the pool: the next pitch may be the same ball.
        swungAt_.Reset();
        aimedAt_.Reset();
        return;
    }
    if (swungAt_ == ball) {
        return;
    }
    // The moment is worked out once a ball: the flight keeps its speed on the game clock.
    const float aim = batting_ == "perfect" ? PerfectSwingProgress : GoodSwingProgress;
    // Also worked out again when a bat step changes the aim in mid-flight, for example from 0.85
    // to 0.975, as long as this ball has not been swung at.
    if (aimedAt_ != ball || aimedProgress_ != aim) {
        aimedAt_ = Platform::Ref<Ball>(ball);
        aimedProgress_ = aim;
        aimedTime_ = ball->GameTimeAtProgress(aim);
    }
    // No time is known for that point of the flight, so no swing is made in this frame.
    if (!aimedTime_) {
        return;
    }
    // The aim is in game time but presses are stamped in unscaled time, so it is converted afresh
    // each frame.
    const double pressTime = engine.UnscaledTimeAt(*aimedTime_);
    // With the clock at 10.00 and a step of 0.02, a press due at 10.015 is given to this frame,
    // while one due at 10.03 waits.
    if (pressTime > engine.GetTime().unscaledTime + engine.FixedStep()) {
        return;  // a later frame's
    }
    // Noted even when the revealed bomb below holds the swing back, so that the decision is made
    // once and not again in the next frame.
    swungAt_ = Platform::Ref<Ball>(ball);
    if (!(ball->IsTrickBall() && ball->IsTrickBallRevealed())) {
        engine.Input().AddPress(pressTime);
    }
}

// Returns 0 when the steps and expectations all held, 1 when one failed, and 2 when the scenario
// could not be read or had no directory to run in. The trace goes to standard output and messages
// to standard error, so the trace can be piped on its own.
int RunScenario(const LaunchOptions& options, const std::string& file) {
    const ScenarioParseResult parsed = LoadScenarioFile(file);
    if (!parsed.scenario) {
        std::cerr << "crashyard: " << parsed.error << "\n";
        return 2;
    }
    // Declared outside the runner's block so that it outlives the runner, whose game still uses
    // the directory while closing. It is made only when no directory was given.
    std::optional<ScratchDataDirectory> scratch;
    if (!options.dataDirectory) {
        scratch.emplace();
    }
    const std::string directory = options.dataDirectory ? *options.dataDirectory : scratch->Path();
    if (directory.empty() || !Platform::DataDirectory::CreatePrivate(directory)) {
        std::cerr << "crashyard: no data directory for the scenario\n";
        return 2;
    }
    bool passed = false;
    {
        ScenarioRunner runner(
            {directory, options.seed, [](const std::string& line) { std::cout << line << '\n'; }});
        passed = runner.Run(*parsed.scenario);
        for (const std::string& failure : runner.Failures()) {
            std::cerr << "crashyard: " << file << ": " << failure << "\n";
        }
    }
    // Comes after the block, so lines traced up to the runner's destruction are included.
    std::cout.flush();
    return passed ? 0 : 1;
}

}  // namespace Crashyard
