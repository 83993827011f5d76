#pragma once

#include "platform/Engine.h"
#include "platform/RotationTween.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"

namespace Crashyard::UI {

// The shine behind a reward turns clockwise without end, about one turn in six seconds: each
// frame it heads again for five turns ahead over a minute, from wherever it stands. Only the
// newest of those tweens runs, so a shine shown for an hour holds one tween, not thousands.
inline void TurnShine(Platform::SceneObject& shine, Platform::Tween& shineTween) {
    constexpr float ShineTargetDegrees = -1800.0f;
    constexpr float ShineTurnDuration = 60.0f;
    shineTween.Kill();
    shineTween = Platform::Tweens(shine.GetEngine())
                     .LocalRotate(shine, {0, 0, ShineTargetDegrees}, ShineTurnDuration,
                                  Platform::RotateMode::FastBeyond360);
}

}  // namespace Crashyard::UI
