#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlInputEvents.h"

struct SDL_Window;

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

struct WindowOptions {
    std::string title = "Crashyard";
    int width = 540;  // points; portrait like a phone
    int height = 960;
    bool resizable = true;
    bool sound = true;        // pictures for screenshots need none
    bool frameStats = false;  // log the frame times when the window closes

    // A window for pictures (screenshots, tests, benchmarks): of a fixed size, without sound.
    static WindowOptions ForPictures(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.resizable = false;
        options.sound = false;
        return options;
    }
};

// The game's window with its OpenGL ES 3.0 context. Only the video, audio and event subsystems
// are started: the game-controller subsystem is slow to start and is opened only for rumble.
// With SDL_VIDEODRIVER=offscreen it renders without a display, for screenshots and tests.
class SdlWindow {
public:
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Moves this frame's events into the engine's input state and pause hooks. Returns false
    // once the player has asked to close the window. `clockNow` is this moment on the engine's
    // unscaled clock: every key and touch is stamped with the moment it happened on that clock.
    bool PumpEvents(Engine& engine, double clockNow);
    void Present();
    // Waits until the GPU has drawn everything asked of it (for timing).
    void Finish() const;

    // The drawable in pixels, which is larger than the window's points on high-DPI screens.
    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }

    // Seconds between two refreshes of the window's display (60 a second when it does not say).
    double RefreshPeriod() const;
    // Whether the frame-time overlay is up: F3 shows and hides it, and never swings.
    bool OverlayShown() const { return overlayShown_; }

    void SetTextInputActive(bool active);
    // The colour buffer as RGBA rows from the top, for screenshots.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    SdlWindow() = default;
    void HandleEvent(const SDL_Event& event, Engine& engine);
    double EventTime(const SDL_Event& event) const;
    void UpdateDrawableSize();

    struct ContextDeleter {
        void operator()(void* context) const;
    };
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };

    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<void, ContextDeleter> context_;
    SdlInputEvents events_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool textInputActive_ = false;
    bool quitRequested_ = false;
    bool overlayShown_ = false;
    // The engine's unscaled clock and SDL's millisecond ticks at the same moment.
    double clockNow_ = 0.0;
    std::uint32_t ticksNow_ = 0;
};

}  // namespace Platform::Sdl
