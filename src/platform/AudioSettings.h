#pragma once

namespace Platform {

// The game's sound switch, read by the mixer for every source: switched off, every sound is
// silent at once, also the ones already playing (they play on unheard, so nothing in the game
// waits differently). Back to the defaults (on, full volume) for every new engine.
class AudioSettings {
public:
    static bool Muted();
    static void SetMuted(bool muted);
    // 0..1.
    static float MasterVolume();
    static void SetMasterVolume(float volume);
    // How loud a source of this volume is heard now.
    static float Audible(float sourceVolume);
};

}  // namespace Platform
