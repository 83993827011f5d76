/*
 * Owns the SDL window with its OpenGL ES context and carries events from SDL to the engine. Create
 * starts SDL, opens the window and makes the context, giving null if one of these fails.
 * PumpEvents takes one pair of clock readings, by which HandleEvent stamps each event before
 * SdlInputEvents applies it, and then acts on the WindowRequest that comes back. The drawable size
 * is cached, and both the pointer scale and ReadPixels rely on it, so it has to be refreshed on
 * every resize.
 */
#include "platform/sdl/SdlWindow.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Platform::Sdl {

namespace {

bool StartSdl(bool sound) {
    // With video already running nothing more is started, and the sound argument is not looked at.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return true;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("The window system could not start: ") + SDL_GetError());
        return false;
    }
    // Sound is welcome but not required: the game plays on silently without a sound device.
    if (sound && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device: ") + SDL_GetError());
    }
    return true;
}

}  // namespace

void SdlWindow::ContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

void SdlWindow::WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options) {
    if (!StartSdl(options.sound)) {
        return nullptr;
    }
    // These attributes must be set before the window is created, because SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                           flags));
    if (!window->window_) {
        Log::Error(std::string("The window could not open: ") + SDL_GetError());
        return nullptr;
    }
    window->context_.reset(SDL_GL_CreateContext(window->window_.get()));
    if (!window->context_) {
        Log::Error(std::string("OpenGL ES 3.0 is not available: ") + SDL_GetError());
        return nullptr;
    }
    // This acts on the current context, which SDL_GL_CreateContext has just made current. The
    // result is not checked: a display that refuses to sync still gets a window.
    SDL_GL_SetSwapInterval(1);
    window->UpdateDrawableSize();
    SDL_StopTextInput();  // on until a text field has focus, so keys are not eaten as text
    return window;
}

SdlWindow::~SdlWindow() {
    // The context goes before the window it was made for; resetting by hand keeps that order
    // independent of how the members are declared.
    context_.reset();
    window_.reset();
}

void SdlWindow::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_.get(), &drawableWidth_, &drawableHeight_);
}

bool SdlWindow::PumpEvents(Engine& engine, double clockNow) {
    clockNow_ = clockNow;
    // Read once before polling, so all events of this call are aged against the same moment.
    ticksNow_ = SDL_GetTicks();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event, engine);
    }
    return !quitRequested_;
}

double SdlWindow::EventTime(const SDL_Event& event) const {
    // How long ago it happened, by SDL's own stamp; an event stamped later than the moment the
    // clock was read, or very long ago (a stalled window), counts as now.
    constexpr std::uint32_t LongestAgeMs = 250;
    // With ticks at 1000, a stamp of 980 gives an age of 20 ms and a time 0.02 s before clockNow_.
    // A stamp of 1005 wraps to 4294967291, far above the limit, and so counts as now. The unsigned
    // subtraction also stays right when the tick counter itself wraps.
    const std::uint32_t age = ticksNow_ - event.common.timestamp;
    return age <= LongestAgeMs ? clockNow_ - static_cast<double>(age) / 1000.0 : clockNow_;
}

void SdlWindow::HandleEvent(const SDL_Event& event, Engine& engine) {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    const PointerScale scale{static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth),
                             static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight),
                             static_cast<float>(drawableWidth_),
                             static_cast<float>(drawableHeight_)};
    switch (events_.Apply(event, scale, EventTime(event), engine)) {
        case WindowRequest::Close:
            // Nothing resets this flag. The rest of the queue is still handled, and from then on
            // PumpEvents returns false.
            quitRequested_ = true;
            break;
        case WindowRequest::ToggleOverlay:
            overlayShown_ = !overlayShown_;
            break;
        case WindowRequest::ResizeDrawable:
            UpdateDrawableSize();
            break;
        case WindowRequest::None:
            break;
    }
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(window_.get());
}

void SdlWindow::Finish() const {
    glFinish();
}

double SdlWindow::RefreshPeriod() const {
    constexpr double AssumedRate = 60.0;
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it does not know it, which would otherwise be a division by
    // zero. A rate of 120 gives about 0.0083 s.
    const bool known = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0;
    return 1.0 / (known ? static_cast<double>(mode.refresh_rate) : AssumedRate);
}

void SdlWindow::SetTextInputActive(bool active) {
    // SdlBackend asks on every pump, so SDL is called only on a change. The initial false matches
    // the SDL_StopTextInput in Create.
    if (active == textInputActive_) {
        return;
    }
    textInputActive_ = active;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::vector<std::uint8_t> SdlWindow::ReadPixels() const {
    // For the window's own framebuffer this reads the back buffer, whose contents a swap may leave
    // undefined, so read before Present.
    const auto width = static_cast<std::size_t>(drawableWidth_);
    const auto height = static_cast<std::size_t>(drawableHeight_);
    std::vector<std::uint8_t> bottomUp(width * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableWidth_, drawableHeight_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t row = width * 4;
    for (std::size_t y = 0; y < height; ++y) {
        // OpenGL's first row is the bottom one, so the rows are turned over: of three rows, y = 0
        // takes source row 2.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return topDown;
}

}  // namespace Platform::Sdl
