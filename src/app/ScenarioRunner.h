#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScenarioFile.h"
#include "app/ScenarioTrace.h"
#include "platform/Ref.h"
#include "platform/sdk/ServiceSettings.h"

namespace Crashyard {

class Ball;
class GameApp;

// Plays a scenario against the real game, headless on the fixed step: the game's main scene (or
// a named one) in a GameApp on the given data directory, with the service stand-ins' settings
// the scenario chooses. Runs the steps in order and keeps the trace; a step that cannot be done
// (a widget that is not there, an ad button not on the screen) ends the run as failed, and an
// expectation that does not hold is reported and the run goes on.
//
// The run owns the process-wide state it touches for as long as it lives — the data directory
// override, the service settings, the console log — and puts each back as it found it.
class ScenarioRunner {
public:
    struct Options {
        std::string dataDirectory;  // must exist
        std::uint64_t seed = 1;     // a "seed" step overrides it
        ScenarioTrace::Sink sink;   // hears each trace line as it is made
    };

    explicit ScenarioRunner(Options options);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // True when every step was done and every expectation held.
    bool Run(const Scenario& scenario);
    // One step as Run plays it, for a driver that chooses each step from what the game shows:
    // false when it could not be done. An expectation that does not hold is one of Failures().
    bool Play(const ScenarioStep& step);
    // The running game's engine; null before the first launch and after the game has ended.
    Platform::Engine* Game();

    const ScenarioTrace& Trace() const { return trace_; }
    // "line 12: expect screen Shop: seen 0 times", in order.
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    // Empty when done, else why not.
    std::string RunStep(const ScenarioStep& step);
    void Check(const ScenarioStep& step);
    std::string Prepare(const ScenarioStep& step);
    std::string Act(const ScenarioStep& step);
    std::string Swipe(const ScenarioStep& step);
    void TypeKeyByKey(const std::string& text);
    std::string SetAds(const ScenarioStep& step);
    std::string PressAdButton(const std::string& button);
    std::string ApplySetting(const std::string& name, const std::string& value);
    std::string WriteDataFile(const std::string& name, const std::string& content);
    void Launch();
    void Shutdown();
    void EnsureLaunched();
    void RunFrames(std::uint64_t frames);
    void SwingIfDue(Platform::Engine& engine);

    Options options_;
    std::string savedOverride_;
    Platform::Sdk::ServiceSettings savedSettings_;
    ScenarioTrace trace_;
    std::string sceneName_;
    std::unique_ptr<GameApp> app_;
    // How the player bats by themself: "perfect", "hit" or "off".
    std::string batting_ = "off";
    Platform::Ref<Ball> swungAt_;
    // The ball being aimed at and the game-time moment of the swing at it.
    Platform::Ref<Ball> aimedAt_;
    float aimedProgress_ = 0.0f;
    std::optional<double> aimedTime_;
    int launches_ = 0;
    std::uint64_t frames_ = 0;
    std::vector<std::string> failures_;
};

// `crashyard script FILE`: runs the scenario and prints its trace as JSON lines on standard
// output. Returns 0 when every step was done and every expectation held, 1 when not, 2 when the
// file cannot be read or parsed.
int RunScenario(const LaunchOptions& options, const std::string& file);

}  // namespace Crashyard
