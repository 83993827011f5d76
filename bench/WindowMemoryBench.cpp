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

struct WatchedProgram {
    ChildProcess& process;
    MemoryOverRun memory;
};

// The programs run side by side in their windows for the same time, their resident memory
// looked at once a second.
void WatchSideBySide(std::vector<WatchedProgram>& programs, double seconds) {
    const double start = BenchFigures::Now();
    std::vector<double> atHalf(programs.size(), 0.0);
    for (double at = 0.0; at < seconds; at = BenchFigures::Now() - start) {
        usleep(1000000);
        for (std::size_t i = 0; i < programs.size(); ++i) {
            MemoryOverRun& memory = programs[i].memory;
            programs[i].process.Drain();
            memory.last = programs[i].process.ResidentBytes();
            memory.lastParts = programs[i].process.ResidentByPart();
            memory.peak = std::max(memory.peak, memory.last);
            if (atHalf[i] == 0.0 && at >= seconds / 2) {
                atHalf[i] = memory.last;
            }
        }
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        programs[i].memory.growthInSecondHalf = programs[i].memory.last - atHalf[i];
    }
}

// The game in its window for a minute, matches playing themselves one after another (balls,
// breaking windows, scores, the end of each match), against the least an SDL and OpenGL ES
// program takes to show frames for as long, and against the least one takes that draws with a
// shader: what the software GPU costs any program that draws, which no drawing of the game's
// can save.
void BM_WindowMemoryAgainstMinimalWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Crashyard::ScratchDataDirectory data;
    const double seconds = RunSeconds();
    MemoryOverRun game;
    MemoryOverRun minimal;
    MemoryOverRun oneShader;
    for (auto _ : state) {
        ChildProcess gameProcess(
            {CRASHYARD_GAME_EXECUTABLE, "--scene", "match", "--data-dir", data.Path()});
        ChildProcess minimalProcess({CRASHYARD_MINIMAL_WINDOW, std::to_string(seconds + 5.0)});
        ChildProcess oneShaderProcess(
            {CRASHYARD_MINIMAL_WINDOW, std::to_string(seconds + 5.0), "--one-shader"});
        if (!gameProcess.Started() || !minimalProcess.Started() || !oneShaderProcess.Started()) {
            state.SkipWithError("a program did not start");
            return;
        }
        std::vector<WatchedProgram> programs{
            {gameProcess, {}}, {minimalProcess, {}}, {oneShaderProcess, {}}};
        WatchSideBySide(programs, seconds);
        game = programs[0].memory;
        minimal = programs[1].memory;
        oneShader = programs[2].memory;
    }
    state.counters["seconds"] = seconds;
    state.counters["rss_MiB"] = game.last / MiB;
    state.counters["peak_rss_MiB"] = game.peak / MiB;
    state.counters["second_half_growth_MiB"] = game.growthInSecondHalf / MiB;
    state.counters["minimal_rss_MiB"] = minimal.last / MiB;
    state.counters["above_minimal_MiB"] = (game.last - minimal.last) / MiB;
    state.counters["minimal_second_half_growth_MiB"] = minimal.growthInSecondHalf / MiB;
    // What of the difference the program and its libraries allocated, and what is more of the
    // software GPU's code paged in by compiling more shaders than a window that only clears.
    state.counters["allocated_above_minimal_MiB"] =
        (game.lastParts.allocated - minimal.lastParts.allocated) / MiB;
    state.counters["gpu_driver_code_above_minimal_MiB"] =
        (game.lastParts.gpuDriverCode - minimal.lastParts.gpuDriverCode) / MiB;
    state.counters["one_shader_rss_MiB"] = oneShader.last / MiB;
    state.counters["above_one_shader_MiB"] = (game.last - oneShader.last) / MiB;
}
BENCHMARK(BM_WindowMemoryAgainstMinimalWindow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
