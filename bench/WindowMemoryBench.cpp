#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "ChildProcess.h"
#include "app/ScratchDataDirectory.h"

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// Seconds the window runs; CRASHYARD_BENCH_WINDOW_SECONDS makes it longer or shorter.
double RunSeconds() {
    const char* seconds = std::getenv("CRASHYARD_BENCH_WINDOW_SECONDS");
    return seconds != nullptr && std::atof(seconds) > 0.0 ? std::atof(seconds) : 60.0;
}

struct MemoryOverRun {
    double last = 0.0;
    ChildProcess::ResidentParts lastParts;
    double peak = 0.0;
    // From the middle of the run to its end: a flat program stays put.
    double growthInSecondHalf = 0.0;
};

// Both programs run side by side in their windows for the same time, their resident memory
// looked at once a second.
void WatchSideBySide(ChildProcess& game, ChildProcess& minimal, double seconds,
                     MemoryOverRun& gameMemory, MemoryOverRun& minimalMemory) {
    const double start = BenchFigures::Now();
    double gameAtHalf = 0.0;
    double minimalAtHalf = 0.0;
    for (double at = 0.0; at < seconds; at = BenchFigures::Now() - start) {
        usleep(1000000);
        game.Drain();
        minimal.Drain();
        gameMemory.last = game.ResidentBytes();
        minimalMemory.last = minimal.ResidentBytes();
        gameMemory.lastParts = game.ResidentByPart();
        minimalMemory.lastParts = minimal.ResidentByPart();
        gameMemory.peak = std::max(gameMemory.peak, gameMemory.last);
        minimalMemory.peak = std::max(minimalMemory.peak, minimalMemory.last);
        if (gameAtHalf == 0.0 && at >= seconds / 2) {
            gameAtHalf = gameMemory.last;
            minimalAtHalf = minimalMemory.last;
        }
    }
    gameMemory.growthInSecondHalf = gameMemory.last - gameAtHalf;
    minimalMemory.growthInSecondHalf = minimalMemory.last - minimalAtHalf;
}

// The game in its window for a minute, matches playing themselves one after another (balls,
// breaking windows, scores, the end of each match), against the least an SDL and OpenGL ES
// program takes to show frames for as long.
void BM_WindowMemoryAgainstMinimalWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Crashyard::ScratchDataDirectory data;
    const double seconds = RunSeconds();
    MemoryOverRun gameMemory;
    MemoryOverRun minimalMemory;
    for (auto _ : state) {
        ChildProcess game(
            {CRASHYARD_GAME_EXECUTABLE, "--scene", "match", "--data-dir", data.Path()});
        ChildProcess minimal({CRASHYARD_MINIMAL_WINDOW, std::to_string(seconds + 5.0)});
        if (!game.Started() || !minimal.Started()) {
            state.SkipWithError("a program did not start");
            return;
        }
        WatchSideBySide(game, minimal, seconds, gameMemory, minimalMemory);
    }
    state.counters["seconds"] = seconds;
    state.counters["rss_MiB"] = gameMemory.last / MiB;
    state.counters["peak_rss_MiB"] = gameMemory.peak / MiB;
    state.counters["second_half_growth_MiB"] = gameMemory.growthInSecondHalf / MiB;
    state.counters["minimal_rss_MiB"] = minimalMemory.last / MiB;
    state.counters["above_minimal_MiB"] = (gameMemory.last - minimalMemory.last) / MiB;
    state.counters["minimal_second_half_growth_MiB"] = minimalMemory.growthInSecondHalf / MiB;
    // What of the difference the program and its libraries allocated, and what is more of the
    // software GPU's code paged in by compiling more shaders than a window that only clears.
    state.counters["allocated_above_minimal_MiB"] =
        (gameMemory.lastParts.allocated - minimalMemory.lastParts.allocated) / MiB;
    state.counters["gpu_driver_code_above_minimal_MiB"] =
        (gameMemory.lastParts.gpuDriverCode - minimalMemory.lastParts.gpuDriverCode) / MiB;
}
BENCHMARK(BM_WindowMemoryAgainstMinimalWindow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
