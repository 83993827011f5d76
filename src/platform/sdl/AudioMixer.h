#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Ref.h"

namespace Platform {
class Engine;
class SoundSource;
}  // namespace Platform

namespace Platform::Sdl {

// Plays the game's sound sources through one SDL audio device. Several sounds at once are mixed
// in the device's callback (a queue cannot mix). Once a frame, Sync() starts a voice for every
// source that was played since the last frame, follows volume changes (the sound switch
// included) and ends the voices of sources that stopped. Without a sound device it does nothing.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool Valid() const { return device_ != 0; }
    void Sync(Engine& engine);

private:
    struct Voice {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        double position = 0.0;  // in clip samples
        float volume = 1.0f;
        bool loop = false;
        bool done = false;
    };
    struct Tracked {
        Ref<SoundSource> source;
        std::uint64_t playCount = 0;
        std::uint64_t voice = 0;
    };

    static void Callback(void* mixer, std::uint8_t* stream, int length);
    void Mix(float* out, int frames);

    std::uint32_t device_ = 0;
    int deviceRate_ = 48000;
    std::vector<Voice> voices_;  // shared with the audio thread: change only under the lock
    std::unordered_map<const SoundSource*, Tracked> tracked_;
    std::uint64_t nextVoice_ = 0;
};

}  // namespace Platform::Sdl
