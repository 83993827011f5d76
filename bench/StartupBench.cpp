#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "BenchFigures.h"
#include "ChildProcess.h"
#include "app/ScratchDataDirectory.h"

namespace {

constexpr const char* FirstFrameLine = "First frame shown";
constexpr double LongestStart = 30.0;

// Seconds from starting the program until it says its first frame is on the screen; negative
// when it never does.
double TimeToFirstFrame(const std::vector<std::string>& command) {
    const double start = BenchFigures::Now();
    ChildProcess program(command);
    if (!program.Started() || !program.WaitForLine(FirstFrameLine, LongestStart)) {
        return -1.0;
    }
    return BenchFigures::Now() - start;
}

// The game launched as a player launches it, until its first frame shows, against the least an
// SDL and OpenGL ES program does to show one, launched in turn with it. The player's file is
// there already, as on every launch but the first.
void BM_ColdStartAgainstMinimalWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Crashyard::ScratchDataDirectory data;
    const std::vector<std::string> game{CRASHYARD_GAME_EXECUTABLE, "--frame-stats", "--data-dir",
                                        data.Path()};
    const std::vector<std::string> minimal{CRASHYARD_MINIMAL_WINDOW};
    // Once each first, so both start from the disk cache and the player's file exists.
    if (TimeToFirstFrame(game) < 0.0 || TimeToFirstFrame(minimal) < 0.0) {
        state.SkipWithError("a program showed no first frame");
        return;
    }
    std::vector<double> gameTimes;
    std::vector<double> minimalTimes;
    for (auto _ : state) {
        const double minimalTime = TimeToFirstFrame(minimal);
        const double gameTime = TimeToFirstFrame(game);
        if (gameTime < 0.0 || minimalTime < 0.0) {
            state.SkipWithError("a program showed no first frame");
            return;
        }
        state.SetIterationTime(gameTime);
        gameTimes.push_back(gameTime);
        minimalTimes.push_back(minimalTime);
    }
    using BenchFigures::Median;
    state.counters["first_frame_ms"] = Median(gameTimes) * 1e3;
    state.counters["minimal_first_frame_ms"] = Median(minimalTimes) * 1e3;
    state.counters["x_minimal"] = Median(gameTimes) / Median(minimalTimes);
}
BENCHMARK(BM_ColdStartAgainstMinimalWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(9);

}  // namespace
