#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GameRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace Platform {
class Engine;
}

namespace Platform::Sdl {

class AudioMixer;

// Everything the game needs from SDL2 and OpenGL ES 3 in one place: the window, drawing the
// world and the UI, the sound mixer and the gamepad rumble. The game itself never sees SDL.
class SdlBackend {
public:
    static std::unique_ptr<SdlBackend> Create(const WindowOptions& options);
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Runs the game in the window until the player closes it: events, fixed steps of game
    // logic for the time that passed (at most a few per frame, so a stall does not snowball),
    // drawing and sound, frames paced to the display. With the window's frame stats asked for,
    // the first frame's moment and, at the end, the frame times are logged.
    void Run(Engine& engine);

    // One frame's events into the engine's input; false once the window is to close. Events
    // are stamped on the engine's unscaled clock, which stands `clockLag` seconds behind this
    // moment (the time not yet stepped).
    bool PumpEvents(Engine& engine, double clockLag = 0.0);
    void Render(Engine& engine);
    // The least a frame can be, the screen cleared: what frames are held against.
    void RenderEmpty();
    void Present();
    void Finish() const { window_->Finish(); }
    std::vector<std::uint8_t> ReadPixels() const;
    int Width() const;
    int Height() const;
    // What the last drawn frame asked of the GPU.
    const Gl::FrameCounts& LastFrameCounts() const { return renderer_->Counts(); }

private:
    SdlBackend() = default;
    static void PaintPicturesAhead(double until);

    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Gl::GameRenderer> renderer_;
    std::unique_ptr<AudioMixer> mixer_;
    bool frameStats_ = false;
};

}  // namespace Platform::Sdl
