#include "app/ShowcaseBatter.h"

#include <optional>

#include "match/Ball.h"
#include "match/Match.h"
#include "platform/Engine.h"

namespace Crashyard {

void ShowcaseBatter::Update() {
    Match* running = match.Get();
    Ball* ball = running != nullptr ? running->PitchedPlayerBall() : nullptr;
    if (ball == nullptr || !ball->IsFlyingToBatter()) {
        return;
    }
    if (ball != currentBall_.Get() || running->BallCount() != currentPitch_) {
        currentBall_ = Platform::Ref<Ball>(ball);
        currentPitch_ = running->BallCount();
        tapAt_ = chooseTap ? chooseTap(*ball) : -1.0f;
        tapped_ = false;
    }
    if (tapped_ || tapAt_ < 0.0f) {
        return;
    }
    // The tap lands at the very moment the ball gets there, in the frame that covers it.
    Platform::Engine& engine = GetEngine();
    if (const std::optional<double> at = ball->GameTimeAtProgress(tapAt_);
        at && *at <= engine.GetTime().gameTime) {
        engine.Input().AddPress(engine.UnscaledTimeAt(*at));
        tapped_ = true;
    }
}

}  // namespace Crashyard
