#pragma once

#include <cstdint>
#include <memory>

#include "platform/VoiceMixer.h"

namespace Platform {
class Engine;
}  // namespace Platform

namespace Platform::Sdl {

// Plays the game's sound sources through one SDL audio device. Several sounds at once are mixed
// in the device's callback (a queue cannot mix). Once a frame, Sync() starts a voice for every
// source that was played since the last frame, follows volume changes (the sound switch
// included) and ends the voices of sources that stopped; the mixing itself is VoiceMixer's, which
// runs without a device. Without a sound device it does nothing.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool Valid() const { return device_ != 0; }
    void Sync(Engine& engine);

private:
    static void Callback(void* mixer, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    // Shared with the audio thread: changed only under the device's lock.
    std::unique_ptr<VoiceMixer> voices_;
};

}  // namespace Platform::Sdl
