#pragma once

#include <memory>

#include "platform/VoiceMixer.h"

namespace Platform {
class Engine;
}

namespace Platform::Web {

// Plays the game's sound sources through Web Audio, by emscripten's OpenAL: the voices are mixed
// here (VoiceMixer, as in the window) and streamed through one OpenAL source, a few short buffers
// ahead of the speaker, refilled once a frame. The browser keeps the sound suspended until the
// player's first touch or key; OpenAL resumes it then by itself. Without Web Audio it does nothing.
class WebAudio {
public:
    WebAudio();
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Sync(Engine& engine);

private:
    void Refill();

    struct Device;
    std::unique_ptr<Device> device_;
    std::unique_ptr<VoiceMixer> voices_;
};

}  // namespace Platform::Web
