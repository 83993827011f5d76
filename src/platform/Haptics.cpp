/*
 * Buzzes pass through Play, which notes the pattern and then hands it to the installed backend.
 * The switch and the record belong to one engine generation and reset lazily, on the first access
 * after the generation changes, while the backend sits in a static of its own and so outlives that
 * reset.
 */
#include "platform/Haptics.h"

#include <cstdint>
#include <exception>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Platform {

namespace {

struct HapticsState {
    std::uint64_t engineGeneration = 0;
    bool enabled = true;
    std::vector<HapticPattern> record;
};

HapticsState& CurrentHaptics() {
    static HapticsState state;
    // A changed generation replaces the whole state before it is handed out, so a caller never
    // sees the previous engine's record or switch.
    if (state.engineGeneration != Engine::Generation()) {
        state = HapticsState{};
        state.engineGeneration = Engine::Generation();
    }
    return state;
}

Haptics::Backend& CurrentBackend() {
    static Haptics::Backend backend;
    return backend;
}

}  // namespace

void Haptics::Play(HapticPattern pattern) {
    HapticsState& state = CurrentHaptics();
    if (!state.enabled) {
        return;
    }
    // Recorded before the backend is looked at, so a pattern counts even with no backend or when
    // the device throws.
    state.record.push_back(pattern);
    const Backend& backend = CurrentBackend();
    if (!backend) {
        return;
    }
    try {
        backend(pattern);
    } catch (const std::exception& error) {
        Log::Error(std::string("Haptics: the device failed to buzz: ") + error.what());
    }
}

bool Haptics::Enabled() {
    return CurrentHaptics().enabled;
}

void Haptics::SetEnabled(bool enabled) {
    CurrentHaptics().enabled = enabled;
}

void Haptics::SetBackend(Backend backend) {
    CurrentBackend() = std::move(backend);
}

const std::vector<HapticPattern>& Haptics::Record() {
    return CurrentHaptics().record;
}

void Haptics::ClearRecord() {
    CurrentHaptics().record.clear();
}

std::vector<RumblePulse> Haptics::PulsesOf(HapticPattern pattern) {
    switch (pattern) {
        // Two pulses of 0.08 s with a 0.08 s pause between them last 0.24 s; the last pulse has no
        // pause after it.
        case HapticPattern::Success:
            return {{0.6f, 0.08f, 0.08f}, {0.6f, 0.08f, 0.0f}};
        case HapticPattern::Failure:
            return {{0.35f, 0.06f, 0.06f}, {0.35f, 0.06f, 0.06f}, {0.35f, 0.06f, 0.0f}};
        case HapticPattern::HeavyImpact:
            return {{1.0f, 0.05f, 0.0f}};
    }
    return {};
}

}  // namespace Platform
