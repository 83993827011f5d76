#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/FixedStepLag.h"
#include "platform/Log.h"
#include "platform/Texture.h"
#include "platform/gl/FrameStats.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GamepadRumble.h"
#include "platform/ui/UiEventSystem.h"

namespace Platform::Sdl {

namespace {
constexpr double MostPresentDelay = 0.05;
constexpr std::uint64_t FramesBetweenPurges = 600;
// How much of a frame's time may go to painting pictures ahead of their screens.
constexpr double IdlePaintingShare = 0.5;

// As near to the launch as the game can tell: set before main() runs.
const std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();

double SecondsSinceLaunch() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& options) {
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(options);
    if (!window) {
        return nullptr;
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->window_ = std::move(window);
    backend->renderer_ = std::make_unique<Gl::GameRenderer>();
    backend->mixer_ = std::make_unique<AudioMixer>();
    backend->frameStats_ = options.frameStats;
    GamepadRumble::Install();
    return backend;
}

SdlBackend::~SdlBackend() {
    // GL objects go before the context that holds them.
    mixer_.reset();
    renderer_.reset();
    window_.reset();
}

bool SdlBackend::PumpEvents(Engine& engine, double clockLag) {
    // Typed text is asked of the system only while a text field has the focus, so that keys
    // reach the game as keys otherwise (and phones show their keyboard only then).
    const UiEventSystem* events = engine.FindObjectOfType<UiEventSystem>();
    window_->SetTextInputActive(events != nullptr && events->FocusedInput() != nullptr);
    return window_->PumpEvents(engine, engine.GetTime().unscaledTime + clockLag);
}

void SdlBackend::Render(Engine& engine) {
    renderer_->Draw(engine, window_->DrawableWidth(), window_->DrawableHeight());
    mixer_->Sync(engine);
}

void SdlBackend::RenderEmpty() {
    renderer_->DrawEmpty(window_->DrawableWidth(), window_->DrawableHeight());
}

void SdlBackend::Present() {
    window_->Present();
}

std::vector<std::uint8_t> SdlBackend::ReadPixels() const {
    return window_->ReadPixels();
}

int SdlBackend::Width() const {
    return window_->DrawableWidth();
}

int SdlBackend::Height() const {
    return window_->DrawableHeight();
}

void SdlBackend::PaintPicturesAhead(double until) {
    // While the GPU draws the frame just shown, pictures of screens not open yet are painted,
    // so opening one does not stall on them.
    Texture::PaintDeferred([until] { return SecondsSinceLaunch() < until; });
}

void SdlBackend::Run(Engine& engine) {
    renderer_->PrepareLargeMeshesAside(true);
    const double step = engine.FixedStep();
    FramePacer pacer(window_->RefreshPeriod());
    Gl::FrameStats stats;
    double last = SecondsSinceLaunch();
    double lastShown = last;
    double lag = 0.0;
    // How long a drawn frame takes to reach the screen, learnt from the frames before.
    double presentDelay = 0.0;
    while (true) {
        const double frameStart = SecondsSinceLaunch();
        const FrameSteps frame = StepsForFrame(lag, frameStart - last, step);
        last = frameStart;
        if (!PumpEvents(engine, frame.pending) || engine.QuitRequested()) {
            break;
        }
        for (int i = 0; i < frame.steps; ++i) {
            engine.StepFixed();
        }
        lag = frame.lag;
        // What is drawn from the game's clock (the timing rings) is drawn for the moment the
        // player will see it.
        engine.SetPresentationTime(engine.GetTime().unscaledTime + lag + presentDelay);
        const double drawStart = SecondsSinceLaunch();
        Render(engine);
        const Gl::FrameCounts counts = renderer_->Counts();
        if (window_->OverlayShown()) {
            renderer_->DrawCornerText(stats.OverlayText(), Width(), Height());
        }
        Present();
        const double shown = SecondsSinceLaunch();
        presentDelay = std::min(MostPresentDelay, 0.8 * presentDelay + 0.2 * (shown - drawStart));
        if (frameStats_ && stats.Frames() == 0) {
            Log::Info("First frame shown " + std::to_string(std::lround(shown * 1e3)) +
                      " ms after launch");
        }
        stats.Add(shown - lastShown, shown - frameStart, counts);
        lastShown = shown;
        PaintPicturesAhead(shown + pacer.RefreshPeriod() * IdlePaintingShare);
        pacer.FrameShown();
        if (stats.Frames() % FramesBetweenPurges == 0) {
            renderer_->Purge();
        }
    }
    if (frameStats_) {
        Log::Info(stats.Summary());
    }
}

}  // namespace Platform::Sdl
