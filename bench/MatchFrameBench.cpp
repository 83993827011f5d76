#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchFigures.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/ScratchDataDirectory.h"
#include "match/Ball.h"
#include "match/Match.h"
#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/UiEventSystem.h"

namespace {

using Platform::Engine;

constexpr int PhoneWidth = 540;
constexpr int PhoneHeight = 960;

std::unique_ptr<Platform::Sdl::SdlBackend> PhoneSizedOffscreenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Platform::Sdl::SdlBackend::Create(
        Platform::Sdl::WindowOptions::ForPictures(PhoneWidth, PhoneHeight));
}

// The whole game as a player sees it, a ladder match under way: the city around the building,
// both batters and pitchers, windows broken on both sides, the HUD over it all.
class GameInAMatch {
public:
    GameInAMatch() {
        Platform::Log::SetConsoleEnabled(false);
        Platform::DataDirectory::SetOverride(scratch_.Path());
        app_ = std::make_unique<Crashyard::GameApp>(Crashyard::LaunchOptions{});
    }
    ~GameInAMatch() {
        app_.reset();
        Platform::DataDirectory::ClearOverride();
        Platform::Log::SetConsoleEnabled(true);
    }
    GameInAMatch(const GameInAMatch&) = delete;
    GameInAMatch& operator=(const GameInAMatch&) = delete;

    Engine& GetEngine() { return app_->GetEngine(); }

    // From the launch through the menu's start button to `seconds` into the match; false when
    // the match did not start.
    bool PlayInto(Platform::Sdl::SdlBackend& window, double seconds) {
        Engine& engine = GetEngine();
        window.Render(engine);  // the UI learns the screen size
        Run(4.0);
        auto* events = engine.FindObjectOfType<Platform::UiEventSystem>();
        if (events == nullptr || !events->TapWidget("Lobby/MainMenu/StartButton")) {
            return false;
        }
        Run(3.0 + seconds);  // the versus screen and the count-in first
        const auto* match = engine.FindObjectOfType<Crashyard::Match>();
        return match != nullptr && match->IsMatchStarted() && !match->IsMatchFinished();
    }

private:
    // Frames of the fixed step, the player swinging late in each ball's flight.
    void Run(double seconds) {
        Engine& engine = GetEngine();
        for (double at = 0.0; at < seconds; at += engine.FixedStep()) {
            const auto* match = engine.FindObjectOfType<Crashyard::Match>();
            const Crashyard::Ball* ball = match != nullptr ? match->PitchedPlayerBall() : nullptr;
            if (ball != nullptr && ball->IsFlyingToBatter() && !ball->IsTrickBall() &&
                ball->CurrentBallProgressToHitPoint() >= 0.95f && !swungAt_) {
                engine.Input().AddPress(engine.GetTime().unscaledTime);
                swungAt_ = true;
            } else if (ball == nullptr || !ball->IsFlyingToBatter()) {
                swungAt_ = false;
            }
            engine.StepFixed();
        }
    }

    Crashyard::ScratchDataDirectory scratch_;
    std::unique_ptr<Crashyard::GameApp> app_;
    bool swungAt_ = false;
};

// The frame measured, as a picture for a look by eye or a comparison with another build, when
// CRASHYARD_BENCH_PICTURE names a file.
void KeepPictureWhenAsked(const Platform::Sdl::SdlBackend& window) {
    if (const char* file = std::getenv("CRASHYARD_BENCH_PICTURE")) {
        Platform::Sdl::WritePng(file, window.Width(), window.Height(), window.ReadPixels());
    }
}

struct FrameTimes {
    double whole = 0.0;   // drawn, shown and finished by the GPU
    double submit = 0.0;  // the game thread's processor time handing the draws to the driver
    double work = 0.0;    // processor time of every thread on the frame, the GPU's in software
};

// `engine` null: an empty frame.
FrameTimes DrawFrame(Platform::Sdl::SdlBackend& window, Engine* engine) {
    const double start = BenchFigures::Now();
    const double startCpu = BenchFigures::ThreadCpuTime();
    const double startWork = BenchFigures::ProcessCpuTime();
    if (engine != nullptr) {
        window.Render(*engine);
    } else {
        window.RenderEmpty();
    }
    const double submitted = BenchFigures::ThreadCpuTime() - startCpu;
    window.Present();
    window.Finish();
    return {BenchFigures::Now() - start, submitted, BenchFigures::ProcessCpuTime() - startWork};
}

// A frame of the real game in a match at phone size (world, UI and swap, waited for until the
// GPU is done), against an empty frame of the same size (clear and swap) drawn between them.
void BM_MatchFrameAgainstEmptyFrame(benchmark::State& state) {
    GameInAMatch game;
    auto window = PhoneSizedOffscreenWindow();
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    if (!game.PlayInto(*window, 12.0)) {
        state.SkipWithError("the match did not start");
        return;
    }
    DrawFrame(*window, &game.GetEngine());  // every picture and mesh uploaded
    std::vector<double> match;
    std::vector<double> matchSubmit;
    std::vector<double> matchWork;
    std::vector<double> blank;
    std::vector<double> blankSubmit;
    for (auto _ : state) {
        const FrameTimes emptyFrame = DrawFrame(*window, nullptr);
        const FrameTimes matchFrame = DrawFrame(*window, &game.GetEngine());
        state.SetIterationTime(matchFrame.whole);
        match.push_back(matchFrame.whole);
        matchSubmit.push_back(matchFrame.submit);
        matchWork.push_back(matchFrame.work);
        blank.push_back(emptyFrame.whole);
        blankSubmit.push_back(emptyFrame.submit);
    }
    KeepPictureWhenAsked(*window);  // the last match frame, drawn as the others were
    const Platform::Gl::FrameCounts counts = window->LastFrameCounts();  // of a match frame
    using BenchFigures::Median;
    state.counters["frame_ms"] = Median(match) * 1e3;
    state.counters["empty_frame_ms"] = Median(blank) * 1e3;
    state.counters["x_empty"] = Median(match) / Median(blank);
    state.counters["work_ms"] = Median(matchWork) * 1e3;
    state.counters["submit_ms"] = Median(matchSubmit) * 1e3;
    state.counters["empty_submit_ms"] = Median(blankSubmit) * 1e3;
    state.counters["submit_x_empty"] = Median(matchSubmit) / Median(blankSubmit);
    state.counters["draw_calls"] = counts.drawCalls;
    state.counters["triangles"] = static_cast<double>(counts.triangles);
    state.counters["texture_binds"] = counts.textureBinds;
}
BENCHMARK(BM_MatchFrameAgainstEmptyFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

}  // namespace
