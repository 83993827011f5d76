#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "CoinLedger.h"
#include "app/ScenarioRunner.h"

namespace Platform {
class Engine;
class SceneObject;
class UiCanvas;
}  // namespace Platform

namespace Crashyard::Testing {

// A player who does anything at all to the real game, as scenario steps chosen by a seeded
// random draw: taps anywhere, presses on whatever widget is shown (several in one frame, now
// and then), swipes, waits long and short, typing, ad buttons and ad outcomes, batting on and
// off, the app to the background and back, relaunches. Every so often it checks that the game
// can be brought back to the main menu, that a match started from there reaches its result,
// and that the coins followed the game's rules; after every step, that the game logged no
// error. The same seed plays the same run; a failed run is written out as a scenario to replay.
class RandomPlay {
public:
    struct Options {
        std::uint64_t seed = 1;
        int steps = 1000;
        int stepsBetweenChecks = 150;
    };

    RandomPlay(Options options, const std::string& dataDirectory);

    // Empty when every check held; else what went wrong, after which step, and where the run
    // was written for `crashyard script`.
    std::string Run();

    int MatchesFinished() const { return matchesFinished_; }
    const CoinLedger& Ledger() const { return ledger_; }

private:
    // Each returns what went wrong; empty when all is well.
    std::string Do(const std::string& line);
    std::string ReadTrace();
    std::string RandomStep();
    std::string PressSomething();
    std::string Check(bool playAMatch);
    std::string BackToTheMenu();
    std::string PlayToAResult();

    bool AtTheMenu();
    bool ScreenSeenSince(std::size_t entry, const std::vector<std::string>& names) const;
    std::string WayBack();
    std::string WhatIsShown();
    std::vector<std::string> PressableWidgets();
    Platform::UiCanvas* GameCanvas();
    bool Shown(const char* path);
    std::string Report(const std::string& fault) const;

    bool Chance(double probability);
    int Between(int low, int high);
    double Seconds(double low, double high);

    Options options_;
    std::string dataDirectory_;
    std::mt19937_64 random_;
    // Before the runner: the game, and its subscriptions to the ledger, go first.
    CoinLedger ledger_;
    ScenarioRunner runner_;
    std::vector<std::string> lines_;
    std::size_t traceRead_ = 0;
    bool inBackground_ = false;
    std::string batting_ = "off";
    int matchesFinished_ = 0;
};

}  // namespace Crashyard::Testing
