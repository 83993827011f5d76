#include "platform/web/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FixedStepLag.h"
#include "platform/Log.h"
#include "platform/web/PageBridge.h"

namespace Platform::Web {

namespace {
constexpr const char* Canvas = "#canvas";
constexpr std::uint64_t FramesBetweenPurges = 600;

double Seconds() {
    return emscripten_get_now() / 1000.0;
}
}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(Engine& engine, bool frameStats) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // As the window draws: no multisampling, which a phone's GPU would pay for every frame.
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        Log::Error("The browser cannot draw the game: it has no WebGL2");
        crashyard_page_show_no_webgl2();
        return nullptr;
    }
    std::unique_ptr<WebBackend> backend(new WebBackend(engine));
    backend->context_ = static_cast<int>(context);
    backend->frameStats_ = frameStats;
    backend->renderer_ = std::make_unique<Gl::GameRenderer>();
    backend->audio_ = std::make_unique<WebAudio>();
    Haptics::SetBackend(&WebBackend::Vibrate);
    backend->FitCanvas();
    backend->input_.Install(Canvas);
    return backend;
}

WebBackend::~WebBackend() {
    audio_.reset();
    renderer_.reset();
    if (context_ > 0) {
        emscripten_webgl_destroy_context(context_);
    }
}

void WebBackend::Run() {
    last_ = Seconds();
    // 0: on the browser's animation frames, at the display's own rate.
    emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, EM_TRUE);
}

void WebBackend::Vibrate(HapticPattern pattern) {
    // The browser's vibration call takes a pattern of on and off milliseconds; where it has
    // none (most desktops, some phones' browsers) it does nothing.
    std::vector<int> milliseconds;
    for (const RumblePulse& pulse : Haptics::PulsesOf(pattern)) {
        milliseconds.push_back(static_cast<int>(std::lround(pulse.seconds * 1000.0f)));
        milliseconds.push_back(static_cast<int>(std::lround(pulse.pauseAfter * 1000.0f)));
    }
    if (!milliseconds.empty()) {
        emscripten_vibrate_pattern(milliseconds.data(), static_cast<int>(milliseconds.size()));
    }
}

void WebBackend::Frame(void* backend) {
    static_cast<WebBackend*>(backend)->Frame();
}

void WebBackend::FitCanvas() {
    // The canvas fills the page's layout box; its pixels are the screen's own, not CSS pixels,
    // so text and edges are as sharp as the phone can show them.
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(Canvas, width, height);
        width_ = width;
        height_ = height;
    }
    input_.SetScale(static_cast<float>(cssWidth > 0.0 ? width / cssWidth : ratio),
                    static_cast<float>(cssHeight > 0.0 ? height / cssHeight : ratio));
}

void WebBackend::Frame() {
    const double frameStart = Seconds();
    // The browser stops frames while the page is hidden: the time away is not caught up.
    if (input_.TakeResumed()) {
        last_ = frameStart;
    }
    const FrameSteps frame = StepsForFrame(lag_, frameStart - last_, engine_.FixedStep());
    last_ = frameStart;
    FitCanvas();
    input_.BeginFrame();
    for (int i = 0; i < frame.steps; ++i) {
        engine_.StepFixed();
    }
    lag_ = frame.lag;
    input_.SetClock(engine_.GetTime().unscaledTime + lag_, frameStart);
    engine_.SetPresentationTime(engine_.GetTime().unscaledTime + lag_);
    renderer_->Draw(engine_, width_, height_);
    audio_->Sync(engine_);
    if (input_.OverlayShown()) {
        renderer_->DrawCornerText(stats_.OverlayText(), width_, height_);
    }
    const double drawn = Seconds();
    crashyard_page_frame_drawn(drawn - frameStart);
    stats_.Add(stats_.Frames() == 0 ? 0.0 : frameStart - lastStart_, drawn - frameStart,
               renderer_->Counts());
    lastStart_ = frameStart;
    if (frameStats_ && stats_.Frames() % FramesBetweenPurges == 0) {
        Log::Info(stats_.Summary());
    }
    if (stats_.Frames() % FramesBetweenPurges == 0) {
        renderer_->Purge();
    }
    BrowserFiles::Shared().PersistChanges();
}

}  // namespace Platform::Web
