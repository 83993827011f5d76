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

Switch& Current() {
    static Switch state;
    if (state.engineGeneration != Engine::Generation()) {
        state = Switch{};
        state.engineGeneration = Engine::Generation();
    }
    return state;
}

}  // namespace

bool AudioSettings::Muted() {
    return Current().muted;
}

void AudioSettings::SetMuted(bool muted) {
    Current().muted = muted;
}

float AudioSettings::MasterVolume() {
    return Current().masterVolume;
}

void AudioSettings::SetMasterVolume(float volume) {
    Current().masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSettings::Audible(float sourceVolume) {
    const Switch& state = Current();
    return state.muted ? 0.0f : std::clamp(sourceVolume, 0.0f, 1.0f) * state.masterVolume;
}

}  // namespace Platform
