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
};

}  // namespace Platform
