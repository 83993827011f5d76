#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScratchDataDirectory.h"
#include "app/SimulationBatter.h"
#include "match/Match.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"

namespace {

using Crashyard::Match;

// The buttons a player presses between matches to get back to the next one, whatever the last
// match led to: a progress reward, the rating prompt, the result of a match or a bonus game.
constexpr std::array<std::string_view, 6> WayToTheNextMatch = {
    "RatingPrompt/Card/NotNow",
    "InGame/ProgressReward/Card/BackButton",
    "InGame/MatchResult/NoThanksButton",
    "InGame/MatchResult/ContinueButton",
    "InGame/BonusRoundResult/ContinueButton",
    "Lobby/MainMenu/StartButton",
};
// A player looks at a screen for half a second before pressing on.
constexpr int FramesBetweenPresses = 30;
constexpr int MaxFramesToTheNextMatch = 60 * 60;
constexpr int MaxFramesOfAMatch = 60 * 120;

// The whole game as a player runs it: the main scene with its menu, UI and city, a skilled batter
// on the player's side, and a player who presses on from each screen to the next match.
class WholeGame {
public:
    WholeGame() : app_(Options()), batter_(*Crashyard::FindBatterSkill("skilled"), 1) {
        Platform::HeadlessDriver(app_.GetEngine()).RunFor(4.0);  // the loading screen is gone
    }

    bool StartNextMatch() {
        Platform::Engine& engine = app_.GetEngine();
        for (int frame = 0; frame < MaxFramesToTheNextMatch; ++frame) {
            if (RunningMatch() != nullptr) {
                batter_.StartMatch();
                return true;
            }
            if (frame % FramesBetweenPresses == 0) {
                PressOn();
            }
            engine.StepFixed();
        }
        return false;
    }

    // Plays the match started last to its end; returns the frames it took.
    std::uint64_t PlayMatch() {
        Platform::Engine& engine = app_.GetEngine();
        std::uint64_t frames = 0;
        while (frames < MaxFramesOfAMatch) {
            Match* match = RunningMatch();
            if (match == nullptr) {
                break;
            }
            batter_.BeforeStep(engine, *match);
            engine.StepFixed();
            ++frames;
        }
        return frames;
    }

    double FixedStep() { return app_.GetEngine().FixedStep(); }

private:
    static Crashyard::LaunchOptions Options() {
        Crashyard::LaunchOptions options;
        options.seed = 1;
        return options;
    }

    // The match stays in the main scene from one game to the next: it is looked up again only
    // when it is gone, so the frames measured are the game's, not a search of the scene.
    Match* RunningMatch() {
        if (!match_) {
            match_ = app_.GetEngine().FindObjectOfType<Match>();
        }
        Match* match = match_.Get();
        return match != nullptr && match->IsMatchStarted() && !match->IsMatchFinished() ? match
                                                                                        : nullptr;
    }

    void PressOn() {
        auto* events = app_.GetEngine().FindObjectOfType<Platform::UiEventSystem>();
        if (events == nullptr) {
            return;
        }
        for (std::string_view path : WayToTheNextMatch) {
            if (Shown(*events, path)) {
                events->TapWidget(path);
                return;
            }
        }
    }

    static bool Shown(const Platform::UiEventSystem& events, std::string_view path) {
        for (Platform::UiCanvas* canvas : events.Canvases()) {
            if (Platform::SceneObject* widget = canvas->Find(path)) {
                return widget->ActiveInHierarchy();
            }
        }
        return false;
    }

    Crashyard::ScratchDataDirectory directory_;
    struct UseDirectory {
        explicit UseDirectory(const std::string& path) {
            Platform::DataDirectory::SetOverride(path);
        }
        ~UseDirectory() { Platform::DataDirectory::ClearOverride(); }
    } useDirectory_{directory_.Path()};
    Crashyard::GameApp app_;
    Crashyard::SimulationBatter batter_;
    Platform::Ref<Match> match_;
};

// Quiet while it runs: a benchmark's output is its figures.
class LogSilenced {
public:
    LogSilenced() { Platform::Log::SetConsoleEnabled(false); }
    ~LogSilenced() { Platform::Log::SetConsoleEnabled(true); }
};

// The whole game headless during a match, menu, UI and city scenes included, against real time:
// the seconds of game the frames of a match stand for, per second of processor time. Going from
// one match to the next is not timed.
void BM_WholeGameDuringMatchHeadless(benchmark::State& state) {
    LogSilenced quiet;
    WholeGame game;
    if (!game.StartNextMatch() || game.PlayMatch() == 0) {  // fills the object pool
        state.SkipWithError("no match started from the menu");
        return;
    }
    std::uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = game.StartNextMatch();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("no next match started");
            break;
        }
        frames += game.PlayMatch();
    }
    state.counters["frames_per_match"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["realtime_factor"] = benchmark::Counter(
        static_cast<double>(frames) * game.FixedStep(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGameDuringMatchHeadless)->Unit(benchmark::kMillisecond);

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double HeapInUseMiB() {
    return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// Memory over a long session of the whole game headless: 200 matches one after the other. The
// process's resident size includes whatever ran before in the same process, so its absolute
// figure is the game's own only when this runs alone (--benchmark_filter=Rss); the growth is
// the game's either way. The first matches fill the object pool (each new bot skin brings its
// figure); flat means the second hundred add nothing.
void BM_WholeGameRssOver200Matches(benchmark::State& state) {
    constexpr int Matches = 200;
    constexpr int FirstHundred = 100;
    LogSilenced quiet;
    for (auto _ : state) {
        WholeGame game;
        double rssAfterHundred = 0.0;
        double heapAfterHundred = 0.0;
        for (int match = 1; match <= Matches; ++match) {
            if (!game.StartNextMatch()) {
                state.SkipWithError("no next match started");
                return;
            }
            game.PlayMatch();
            if (match == 1 || match == 30) {
                state.counters["rss_after_" + std::to_string(match) + "_MiB"] = ResidentMiB();
            }
            if (match == FirstHundred) {
                rssAfterHundred = ResidentMiB();
                heapAfterHundred = HeapInUseMiB();
                state.counters["rss_after_100_MiB"] = rssAfterHundred;
            }
        }
        const double rss = ResidentMiB();
        state.counters["rss_after_200_MiB"] = rss;
        state.counters["rss_growth_per_match_of_last_100_KiB"] =
            (rss - rssAfterHundred) * 1024.0 / (Matches - FirstHundred);
        state.counters["heap_growth_per_match_of_last_100_KiB"] =
            (HeapInUseMiB() - heapAfterHundred) * 1024.0 / (Matches - FirstHundred);
    }
}
BENCHMARK(BM_WholeGameRssOver200Matches)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
