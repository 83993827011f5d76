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

namespace Platform {

// The mixing behind the sound device, with no device of its own, so it runs anywhere: a voice
// per playing sound source, each resampled from its clip's rate to the device's, looped or not,
// at the source's audible volume (0 while the sound is switched off), added up and clipped.
class VoiceMixer {
public:
    struct Voice {
        std::uint64_t id = 0;
        AudioClipPtr clip;
        double position = 0.0;  // in clip samples
        float volume = 1.0f;
        bool loop = false;
        bool done = false;
    };
    // What the sources did since the last frame.
    struct Changes {
        std::vector<Voice> started;
        std::unordered_map<std::uint64_t, float> volumes;
        std::vector<std::uint64_t> stopped;
    };

    explicit VoiceMixer(int deviceRate) : deviceRate_(deviceRate) {}

    // On the main thread, once a frame: the voices to start for sources played since the last
    // frame, the volumes to follow and the voices of sources that stopped or went away.
    Changes Follow(Engine& engine);
    // Where the audio thread cannot mix at the same time: applies `changes`, and hands back the
    // voices that ended so that their clips are released by the caller, not by the audio thread.
    std::vector<Voice> Apply(Changes changes);
    // Adds the voices to `out`, `frames` samples at the device's rate.
    void Mix(float* out, int frames);

    std::size_t VoiceCount() const { return voices_.size(); }

private:
    struct Tracked {
        Ref<SoundSource> source;
        std::uint64_t playCount = 0;
        std::uint64_t voice = 0;
    };

    int deviceRate_;
    std::vector<Voice> voices_;
    std::unordered_map<const SoundSource*, Tracked> tracked_;
    std::uint64_t nextVoice_ = 0;
};

}  // namespace Platform
