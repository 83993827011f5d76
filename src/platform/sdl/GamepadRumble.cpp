/*
 * Install makes Play the backend of Haptics, and each Play asks OpenGamepad for a controller. That
 * one is kept in a static and reused while attached; otherwise the first game controller among the
 * joysticks is opened.
 */
#include "platform/sdl/GamepadRumble.h"

#include <SDL.h>

#include <algorithm>

namespace Platform::Sdl {

namespace {

SDL_GameController* OpenGamepad() {
    static SDL_GameController* controller = nullptr;
    static bool triedSubsystem = false;
    if (controller != nullptr && SDL_GameControllerGetAttached(controller) == SDL_TRUE) {
        return controller;
    }
    if (!triedSubsystem) {
        // Set before the attempt, so a failed start is not repeated at each buzz.
        triedSubsystem = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            return nullptr;
        }
    }
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            controller = SDL_GameControllerOpen(i);
            break;
        }
    }
    return controller;
}

}  // namespace

void GamepadRumble::Install() {
    Haptics::SetBackend(&GamepadRumble::Play);
}

void GamepadRumble::Play(HapticPattern pattern) {
    SDL_GameController* controller = OpenGamepad();
    if (controller == nullptr) {
        return;
    }
    // A rumble call holds one strength; a pattern's pulses become one buzz of its strongest
    // strength over its whole length.
    float strength = 0.0f;
    float seconds = 0.0f;
    for (const RumblePulse& pulse : Haptics::PulsesOf(pattern)) {
        strength = std::max(strength, pulse.strength);
        // The pause after the last pulse counts too: two pulses of 0.25 s, each with a 0.25 s
        // pause, buzz for 1000 ms.
        seconds += pulse.seconds + pulse.pauseAfter;
    }
    // The clamp keeps the product within 16 bits; a strength of 0.5 gives 32767.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(seconds * 1000.0f));
}

}  // namespace Platform::Sdl
