#pragma once

#include <cstdint>

namespace Platform {

// The clocks of one frame. Game time is scaled and counts from the moment the main scene was
// loaded; unscaled time runs on while the game is paused (time scale 0).
struct Time {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double gameTime = 0.0;
    double unscaledTime = 0.0;
    std::uint64_t frameCount = 0;

    float TimeSinceSceneLoad() const { return static_cast<float>(gameTime); }

    // The two clocks run side by side at the time scale, so an instant on one is an instant on
    // the other: a press stamped in unscaled time (within this frame, or just after it) falls on
    // the game clock where the game was then.
    double GameTimeAt(double unscaled) const {
        return gameTime + (unscaled - unscaledTime) * static_cast<double>(timeScale);
    }
    double UnscaledTimeAt(double game) const {
        return timeScale > 0.0f ? unscaledTime + (game - gameTime) / static_cast<double>(timeScale)
                                : unscaledTime;
    }
};

}  // namespace Platform
