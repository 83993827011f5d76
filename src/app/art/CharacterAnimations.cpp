/*
 * Builds the characters' animation data in three layers. Small functions return poses as joint
 * angles, many of them copying an earlier pose and changing some joints, so an edit to Stance or
 * Contact reaches the poses built on it. MakeClip turns timed poses into a clip, leaving out
 * whatever never departs from Stance. MakeController puts the clips into states, adds events at
 * the contact and release frames and joins the states by triggers and flags. CharacterController
 * builds that once and shares it.
 */
#include "app/art/CharacterAnimations.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "platform/AnimationClip.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// Angles are each joint's local Euler degrees. Facing −Z: a positive X turn swings a hanging
// limb forward and tips an upright one backward; the left arm (+X) lifts sideways with +Z,
// the right arm with −Z.

Pose Stance() {
    // MakeClip measures every clip against this pose, so a change here also alters which joints
    // get keyed. Angles add up down a limb: the left thigh at 12 and the knee at -18 leave the
    // shin tipped about 6 degrees back.
    Pose pose;
    pose.hipsOffset = {0, -0.12f, 0};
    pose[Bone::Spine] = {0, 15, 0};
    pose[Bone::ArmR] = {52, -5, 40};
    pose[Bone::ElbowR] = {137, 0, 0};
    pose[Bone::HandR] = {35, 41, 0};
    pose[Bone::ArmL] = {35, 0, 15};
    pose[Bone::ElbowL] = {45, 0, 0};
    pose[Bone::LegL] = {12, 0, 8};
    pose[Bone::KneeL] = {-18, 0, 0};
    pose[Bone::LegR] = {-4, 0, -8};
    pose[Bone::KneeR] = {-14, 0, 0};
    return pose;
}

Pose StanceBreathing() {
    Pose pose = Stance();
    pose.hipsOffset = {0, -0.2f, 0};
    pose.chest = {1.02f, 1.01f, 1.03f};
    pose[Bone::Spine] = {-2, 13, 0};
    pose[Bone::ArmR] = {55, -5, 43};
    pose[Bone::LegL] = {15, 0, 8};
    pose[Bone::KneeL] = {-24, 0, 0};
    pose[Bone::KneeR] = {-20, 0, 0};
    return pose;
}

Pose SwingLoad() {
    Pose pose = Stance();
    // The hips and spine load up at 10 and 30 degrees; by Contact they stand at -10 and -25, so
    // the spine covers 55 degrees in the 0.07 seconds between the two keys.
    pose[Bone::Hips] = {0, 10, 0};
    pose[Bone::Spine] = {0, 30, 0};
    pose[Bone::ArmR] = {45, 5, 50};
    pose[Bone::ArmL] = {50, 0, -10};
    pose[Bone::LegL] = {20, 0, 8};
    return pose;
}

Pose Contact() {
    // SwingContactPose hands out this same pose, so moving the right arm, elbow or hand here also
    // moves the point where the bat is taken to hit.
    Pose pose = Stance();
    pose.hipsOffset = {0, -0.2f, 0};
    pose[Bone::Hips] = {0, -10, 0};
    pose[Bone::Spine] = {0, -25, 0};
    pose[Bone::ArmR] = {13, -9, -13};
    pose[Bone::ElbowR] = {93, 0, 0};
    pose[Bone::HandR] = {-10, 45, 0};
    pose[Bone::ArmL] = {20, 0, 50};
    pose[Bone::ElbowL] = {30, 0, 0};
    pose[Bone::LegL] = {8, 0, 8};
    pose[Bone::KneeL] = {-10, 0, 0};
    pose[Bone::LegR] = {-10, 0, -6};
    pose[Bone::KneeR] = {-30, 0, 0};
    return pose;
}

Pose FollowThrough() {
    // Starting from Contact keeps the hips' height, both legs and the left elbow as they were, so
    // the figure turns on over planted legs.
    Pose pose = Contact();
    pose[Bone::Hips] = {0, -25, 0};
    pose[Bone::Spine] = {0, -45, 0};
    pose[Bone::ArmR] = {35, -55, -6};
    pose[Bone::ElbowR] = {89, 0, 0};
    pose[Bone::HandR] = {-15, 58, 0};
    pose[Bone::ArmL] = {-10, 0, 60};
    pose[Bone::Head] = {0, 15, 0};
    return pose;
}

Pose WindUp() {
    Pose pose = Stance();
    pose.hipsOffset = {0, -0.15f, 0};
    pose[Bone::Spine] = {10, 30, 0};
    pose[Bone::ArmR] = {-40, 0, -30};
    pose[Bone::ElbowR] = {60, 0, 0};
    // Clears the wrist turn that comes with Stance; Cocked, Release and PitchFollow inherit the
    // straight wrist.
    pose[Bone::HandR] = {};
    pose[Bone::ArmL] = {70, 0, 20};
    pose[Bone::ElbowL] = {20, 0, 0};
    pose[Bone::LegL] = {70, 0, 0};
    pose[Bone::KneeL] = {-85, 0, 0};
    pose[Bone::LegR] = {0, 0, -4};
    pose[Bone::KneeR] = {-10, 0, 0};
    return pose;
}

Pose Cocked() {
    Pose pose = WindUp();
    pose[Bone::Spine] = {12, 32, 0};
    // The throwing arm cocked: the upper arm out and back, the forearm and ball raised behind.
    pose[Bone::ArmR] = {90, 30, -90};
    pose[Bone::ElbowR] = {100, 0, 0};
    pose[Bone::LegL] = {45, 0, 0};
    pose[Bone::KneeL] = {-40, 0, 0};
    return pose;
}

Pose Release() {
    Pose pose = WindUp();
    pose.hipsOffset = {0, -0.3f, 0};
    // The spine goes from leaning 12 degrees back in Cocked to 15 forward, and its twist from 32
    // to -15, while the arm comes over and straightens.
    pose[Bone::Spine] = {-15, -15, 0};
    pose[Bone::ArmR] = {140, 0, -10};
    pose[Bone::ElbowR] = {15, 0, 0};
    pose[Bone::ArmL] = {-30, 0, 15};
    pose[Bone::LegL] = {35, 0, 0};
    pose[Bone::KneeL] = {-20, 0, 0};
    pose[Bone::LegR] = {-15, 0, -4};
    pose[Bone::KneeR] = {-25, 0, 0};
    return pose;
}

Pose PitchFollow() {
    Pose pose = Release();
    pose[Bone::Spine] = {-30, -30, 0};
    pose[Bone::ArmR] = {70, -30, 0};
    pose[Bone::ElbowR] = {20, 0, 0};
    pose[Bone::LegR] = {-35, 0, -4};
    pose[Bone::KneeR] = {-50, 0, 0};
    return pose;
}

Pose Flinch() {
    Pose pose = Stance();
    // Figures face -Z, so the positive Z offset moves the body backward as it ducks.
    pose.hipsOffset = {0, -0.4f, 0.3f};
    pose[Bone::Spine] = {-20, 0, 0};
    pose[Bone::Head] = {-15, 0, 0};
    pose[Bone::ArmL] = {150, 0, -25};
    pose[Bone::ElbowL] = {60, 0, 0};
    pose[Bone::ArmR] = {150, 0, 25};
    pose[Bone::ElbowR] = {60, 0, 0};
    pose[Bone::HandR] = {};
    pose[Bone::LegL] = {30, 0, 8};
    pose[Bone::KneeL] = {-50, 0, 0};
    pose[Bone::LegR] = {30, 0, -8};
    pose[Bone::KneeR] = {-50, 0, 0};
    return pose;
}

Pose FlinchShaking() {
    Pose pose = Flinch();
    // Only the spine and head differ from Flinch, so the raised arms and bent legs hold still
    // between 0.1 and 0.5 seconds of the clip.
    pose[Bone::Spine] = {-22, 0, 4};
    pose[Bone::Head] = {-18, 8, 0};
    return pose;
}

Pose CheerCrouch() {
    // Starts from a fresh Pose rather than Stance, so nothing of the batting grip carries over;
    // Sobbing and Relaxed do the same.
    Pose pose;
    pose.hipsOffset = {0, -0.45f, 0};
    pose[Bone::Spine] = {-8, 0, 0};
    pose[Bone::ArmL] = {0, 0, 140};
    pose[Bone::ElbowL] = {20, 0, 0};
    pose[Bone::ArmR] = {0, 0, -140};
    pose[Bone::ElbowR] = {20, 0, 0};
    pose[Bone::LegL] = {35, 0, 6};
    pose[Bone::KneeL] = {-60, 0, 0};
    pose[Bone::LegR] = {35, 0, -6};
    pose[Bone::KneeR] = {-60, 0, 0};
    return pose;
}

Pose CheerJump() {
    Pose pose = CheerCrouch();
    pose.hipsOffset = {0, 1.6f, 0};
    pose[Bone::Spine] = {6, 0, 0};
    pose[Bone::Head] = {10, 0, 0};
    pose[Bone::ArmL] = {0, 0, 165};
    pose[Bone::ElbowL] = {5, 0, 0};
    pose[Bone::ArmR] = {0, 0, -165};
    pose[Bone::ElbowR] = {5, 0, 0};
    pose[Bone::LegL] = {40, 0, 10};
    pose[Bone::KneeL] = {-80, 0, 0};
    pose[Bone::LegR] = {20, 0, -10};
    pose[Bone::KneeR] = {-70, 0, 0};
    return pose;
}

Pose Sobbing() {
    Pose pose;
    pose.hipsOffset = {0, -0.1f, 0};
    pose[Bone::Spine] = {-15, 0, 0};
    pose[Bone::Head] = {-25, 0, 0};
    pose[Bone::ArmL] = {80, 0, -20};
    pose[Bone::ElbowL] = {70, 0, 0};
    pose[Bone::ArmR] = {80, 0, 20};
    pose[Bone::ElbowR] = {70, 0, 0};
    pose[Bone::LegL] = {6, 0, 3};
    pose[Bone::KneeL] = {-10, 0, 0};
    pose[Bone::LegR] = {6, 0, -3};
    pose[Bone::KneeR] = {-10, 0, 0};
    return pose;
}

Pose SobbingShake(float side) {
    // MakeController passes 1 and -1 for side to mirror the shake: at 1 the spine turns and tilts
    // 3 degrees while the head turns 4 the other way, and -1 reverses all three.
    Pose pose = Sobbing();
    pose.hipsOffset = {0, -0.16f, 0};
    pose[Bone::Spine] = {-18, side * 3.0f, side * 3.0f};
    pose[Bone::Head] = {-30, side * -4.0f, 0};
    return pose;
}

Pose Relaxed() {
    Pose pose;
    pose[Bone::ArmL] = {4, 0, 9};
    pose[Bone::ElbowL] = {12, 0, 0};
    pose[Bone::ArmR] = {4, 0, -9};
    pose[Bone::ElbowR] = {12, 0, 0};
    pose[Bone::LegL] = {0, 0, 3};
    pose[Bone::LegR] = {0, 0, -3};
    return pose;
}

Pose RelaxedBreathIn() {
    Pose pose = Relaxed();
    pose.hipsOffset = {0, 0.03f, 0};
    pose.chest = {1.025f, 1.015f, 1.04f};
    pose[Bone::Spine] = {2, 0, 0};
    pose[Bone::Head] = {3, 0, 2};
    pose[Bone::ArmL] = {2, 0, 12};
    pose[Bone::ArmR] = {2, 0, -12};
    return pose;
}

using Keys = std::initializer_list<std::pair<float, Pose>>;

// Keys only what a clip moves away from the stance the figure is built in: a joint left out
// stays in the stance, and every joint less is less work in every frame of every match.
// Rotations are keyed as quaternions, worked out once here rather than from angles each frame.
std::shared_ptr<AnimationClip> MakeClip(const char* name, float length, bool loop, Keys keys) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    const Pose stance = Stance();
    // Here part picks one value out of a pose, and the answer is true if at least one key differs
    // from Stance there. Exact comparison is enough because a pose that keeps a joint copies the
    // same numbers. The idle clip thus gets rotation tracks for just five joints: spine, right
    // arm, left leg and both knees.
    const auto moves = [&](auto&& part) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](const auto& key) { return !(part(key.second) == part(stance)); });
    };
    if (moves([](const Pose& pose) { return pose.hipsOffset; })) {
        // Once a part moves at all, every key is written, even those equal to Stance, so that the
        // track returns there on time. The offset is added to the joint's rest place because the
        // track holds positions, not offsets.
        for (const auto& [time, pose] : keys) {
            clip->Track(BonePath(Bone::Hips))
                .Position(time, Bones[IndexOf(Bone::Hips)].rest + pose.hipsOffset);
        }
    }
    if (moves([](const Pose& pose) { return pose.chest; })) {
        for (const auto& [time, pose] : keys) {
            clip->Track(BonePath(Bone::Spine)).Scale(time, pose.chest);
        }
    }
    for (const BoneSpec& layout : Bones) {
        if (!moves([&layout](const Pose& pose) { return pose[layout.bone]; })) {
            continue;
        }
        for (const auto& [time, pose] : keys) {
            clip->Track(BonePath(layout.bone)).Rotation(time, Quat::Euler(pose[layout.bone]));
        }
    }
    return clip;
}

AnimatorControllerPtr MakeController() {
    auto controller = std::make_shared<AnimatorController>("Character");
    controller->AddTrigger("Swing").AddTrigger("Pitch").AddTrigger("Fail");
    controller->AddBool("Celebration").AddBool("Crying").AddBool("MenuIdle");

    // Each looping clip in this function ends on the pose it begins with, so the loop has no jump.
    controller->AddState("Idle",
                         MakeClip("Idle", 2.0f, true,
                                  {{0.0f, Stance()}, {1.0f, StanceBreathing()}, {2.0f, Stance()}}));
    // The keys are listed in rising time, which holds only while SwingContactTime lies between
    // 0.05 and 0.22. The follow-through is keyed twice to hold it from 0.22 to 0.45 before the
    // return.
    auto swing = MakeClip("Swing", 0.7f, false,
                          {{0.0f, Stance()},
                           {0.05f, SwingLoad()},
                           {SwingContactTime, Contact()},
                           {0.22f, FollowThrough()},
                           {0.45f, FollowThrough()},
                           {0.7f, Stance()}});
    // The bat is at the ball here: a swing that hits starts from this frame.
    swing->AddEvent(SwingContactTime, "BatContact");
    controller->AddState("Swing", swing);
    // PitchReleaseTime has to lie between 0.38 and 0.7 to keep these keys in order. The event
    // below uses the same constant as the Release key, so the pose and the throw stay together
    // when it changes.
    auto pitch = MakeClip("Pitch", 1.1f, false,
                          {{0.0f, Stance()},
                           {0.22f, WindUp()},
                           {0.38f, Cocked()},
                           {PitchReleaseTime, Release()},
                           {0.7f, PitchFollow()},
                           {1.1f, Stance()}});
    // The ball leaves the hand here: the pitcher throws it along its path from this frame.
    pitch->AddEvent(PitchReleaseTime, "BallPitched");
    controller->AddState("Pitch", pitch);
    controller->AddState("Fail", MakeClip("Fail", 0.8f, false,
                                          {{0.0f, Stance()},
                                           {0.1f, Flinch()},
                                           {0.3f, FlinchShaking()},
                                           {0.5f, Flinch()},
                                           {0.8f, Stance()}}));
    controller->AddState("Celebration", MakeClip("Celebration", 0.8f, true,
                                                 {{0.0f, CheerCrouch()},
                                                  {0.3f, CheerJump()},
                                                  {0.55f, CheerCrouch()},
                                                  {0.8f, CheerCrouch()}}));
    controller->AddState("Crying", MakeClip("Crying", 1.2f, true,
                                            {{0.0f, Sobbing()},
                                             {0.3f, SobbingShake(1.0f)},
                                             {0.6f, Sobbing()},
                                             {0.9f, SobbingShake(-1.0f)},
                                             {1.2f, Sobbing()}}));
    controller->AddState(
        "MenuIdle", MakeClip("MenuIdle", 3.0f, true,
                             {{0.0f, Relaxed()}, {1.5f, RelaxedBreathIn()}, {3.0f, Relaxed()}}));

    // A new trigger can restart a swing already under way. Played from its start, the swing is
    // past its 0.04 second fade well before contact at 0.12.
    controller->AddAnyStateTransition("Swing")
        .WhenTrigger("Swing")
        .FadeOver(0.04f)
        .AllowTransitionToSelf();
    controller->AddAnyStateTransition("Pitch").WhenTrigger("Pitch").FadeOver(0.1f);
    // These three states last as long as their flags are set; clearing a flag lets the matching
    // transition further down lead back to Idle.
    controller->AddAnyStateTransition("Celebration").WhenBool("Celebration", true).FadeOver(0.2f);
    controller->AddAnyStateTransition("Crying").WhenBool("Crying", true).FadeOver(0.25f);
    controller->AddAnyStateTransition("MenuIdle").WhenBool("MenuIdle", true).FadeOver(0.3f);
    // A flinch waits for the swing that hit the bomb to finish, so both read.
    controller->AddTransition("Idle", "Fail").WhenTrigger("Fail").FadeOver(0.05f);
    // These clips end in Stance, the pose Idle starts with, so the fade back joins two like poses.
    for (const char* oneShot : {"Swing", "Pitch", "Fail"}) {
        controller->AddTransition(oneShot, "Idle").AtExitTime().FadeOver(0.15f);
    }
    controller->AddTransition("Celebration", "Idle").WhenBool("Celebration", false).FadeOver(0.2f);
    controller->AddTransition("Crying", "Idle").WhenBool("Crying", false).FadeOver(0.2f);
    controller->AddTransition("MenuIdle", "Idle").WhenBool("MenuIdle", false).FadeOver(0.3f);
    return controller;
}

}  // namespace

const AnimatorControllerPtr& CharacterController() {
    // Built on the first call and kept for the rest of the program; every caller gets the same
    // object, so a change made through it would reach all characters.
    static const AnimatorControllerPtr controller = MakeController();
    return controller;
}

Pose SwingContactPose() {
    return Contact();
}

Pose StandingPose() {
    return Stance();
}

}  // namespace Crashyard::Art
