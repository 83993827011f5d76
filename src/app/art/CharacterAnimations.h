#pragma once

#include "app/art/CharacterSkeleton.h"
#include "platform/AnimatorController.h"

namespace Crashyard::Art {

// The states every character plays, shared by all of them: "Idle" (the batting stance),
// "Swing", "Pitch" (raising "BallPitched" at the release), "Fail", "Celebration", "Crying" and
// "MenuIdle", driven by the triggers "Swing", "Pitch", "Fail" and the flags "Celebration",
// "Crying", "MenuIdle".
const Platform::AnimatorControllerPtr& CharacterController();

// The batting stance, in which every figure is built and stands idle.
Pose StandingPose();

// The pose in which the bat meets the ball; the bat's hit point is placed from it.
Pose SwingContactPose();

inline constexpr float PitchReleaseTime = 0.5f;   // seconds into "Pitch"
inline constexpr float SwingContactTime = 0.12f;  // seconds into "Swing": the bat meets the ball

}  // namespace Crashyard::Art
