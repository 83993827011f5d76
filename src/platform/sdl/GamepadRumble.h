#pragma once

#include "platform/Haptics.h"

namespace Platform::Sdl {

// Plays the game's haptic patterns on a plugged-in gamepad's rumble motors. The game-controller
// subsystem is opened at the first buzz, not at start-up, because opening it can take a second.
// Without a gamepad nothing happens.
class GamepadRumble {
public:
    static void Install();
    static void Play(HapticPattern pattern);
};

}  // namespace Platform::Sdl
