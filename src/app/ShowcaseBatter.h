#pragma once

#include <functional>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace Crashyard {

class Ball;
class Match;

// Taps for the player in the scenes that play themselves: once for each ball pitched to the
// player, at the very moment the ball reaches the progress `chooseTap` picks for it, as a player
// with perfect eyes would. A negative pick lets the ball go by.
class ShowcaseBatter final : public Platform::Behaviour {
public:
    Platform::Ref<Match> match;
    std::function<float(const Ball&)> chooseTap;

    // Before the batters' own step, so the tap counts in this frame.
    int UpdateOrder() const override { return -500; }
    void Update() override;

private:
    Platform::Ref<Ball> currentBall_;
    int currentPitch_ = 0;
    float tapAt_ = -1.0f;
    bool tapped_ = false;
};

}  // namespace Crashyard
