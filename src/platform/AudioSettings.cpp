/*
 * Holds one mute flag and master volume for the whole process. Every access goes through
 * CurrentAudioSwitch, which first restores the defaults if the engine generation has changed.
 */
#include "platform/AudioSettings.h"

#include <algorithm>
#include <cstdint>

#include "platform/Engine.h"

namespace Platform {

namespace {

struct Switch {
    std::uint64_t engineGeneration = 0;
    bool muted = false;
    float masterVolume = 1.0f;
};

Switch& CurrentAudioSwitch() {
    static Switch state;
    if (state.engineGeneration != Engine::Generation()) {
        state = Switch{};
        // Stored after the reset, which would otherwise zero it.
        state.engineGeneration = Engine::Generation();
    }
    return state;
}

}  // namespace

bool AudioSettings::Muted() {
    return CurrentAudioSwitch().muted;
}

void AudioSettings::SetMuted(bool muted) {
    CurrentAudioSwitch().muted = muted;
}

float AudioSettings::MasterVolume() {
    return CurrentAudioSwitch().masterVolume;
}

void AudioSettings::SetMasterVolume(float volume) {
    CurrentAudioSwitch().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSettings::Audible(float sourceVolume) {
    const Switch& state = CurrentAudioSwitch();
    // Muting leaves masterVolume as it was. Unmuted, a source at 0.5 under a master of 0.4 gives
    // 0.2.
    return state.muted ? 0.0f : std::clamp(sourceVolume, 0.0f, 1.0f) * state.masterVolume;
}

}  // namespace Platform
