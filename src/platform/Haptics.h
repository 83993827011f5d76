#pragma once

#include <functional>
#include <vector>

namespace Platform {

enum class HapticPattern { Success, Failure, HeavyImpact };

// One buzz of a rumble motor: strength 0..1, how long, and the pause before the next one.
struct RumblePulse {
    float strength = 0.0f;
    float seconds = 0.0f;
    float pauseAfter = 0.0f;
};

// The phone's buzz for a won match, a bomb and every swing. A backend does the buzzing (the SDL
// backend rumbles a gamepad when one is plugged in); without one nothing happens. Switched off
// (the player's vibration setting) the calls do nothing at all. Every pattern played is kept in
// Record() for tests to read. A new engine clears the record and switches haptics back on; the
// backend stays.
class Haptics {
public:
    using Backend = std::function<void(HapticPattern)>;

    static void Success() { Play(HapticPattern::Success); }
    static void Failure() { Play(HapticPattern::Failure); }
    static void HeavyImpact() { Play(HapticPattern::HeavyImpact); }
    static void Play(HapticPattern pattern);

    static bool Enabled();
    static void SetEnabled(bool enabled);
    static void SetBackend(Backend backend);

    static const std::vector<HapticPattern>& Record();
    static void ClearRecord();

    // How a rumble motor plays a pattern: a firm double tap for success, three soft ones for a
    // failure, one short hard knock for an impact.
    static std::vector<RumblePulse> PulsesOf(HapticPattern pattern);
};

}  // namespace Platform
