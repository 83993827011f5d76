#pragma once

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace Crashyard {
class Ball;
}

namespace Crashyard::UI {

// The two rings that tell the player when to swing: the outer ring closes in on the inner one as
// the ball comes, and the inner ring turns green in the perfect part and red once it is too late.
class HitIndicator : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UiImage> outerIndicator;
    Platform::Ref<Platform::UiImage> innerIndicator;
    Platform::Ref<Platform::SceneObject> indicatorContainer;
    Platform::Vec3 outerIndicatorScale{1, 1, 1};
    Platform::Vec3 innerIndicatorScale{1, 1, 1};

    // Takes the rings as laid out and keeps their scales.
    void Bind(Platform::UiImage& outer, Platform::UiImage& inner, Platform::SceneObject& container);

    void Initialize(Crashyard::Ball& spawnedBall);

    void BallProgressChanged(float ballProgress);
    void BallEnteredHitArea();
    void BallEnteredPerfectArea();
    void BallExitedHitArea();
    void BattingSuccessful(bool isPerfect, bool isTrickBall);
    void BattingFailed();

private:
    void SetInnerColor(Platform::ColorRgba color);
    void Hide();
};

}  // namespace Crashyard::UI
