#pragma once

// The joints every character shares: the animations address them by path, the meshes of a skin
// hang on them, and the figure stands on its root's origin facing −Z, about 10 units tall.

#include <array>
#include <cstddef>
#include <string>

#include "platform/Math.h"

namespace Crashyard::Art {

enum class Bone {
    Hips,
    Spine,
    Head,
    ArmL,
    ElbowL,
    HandL,
    ArmR,
    ElbowR,
    HandR,
    LegL,
    KneeL,
    LegR,
    KneeR,
};
inline constexpr std::size_t BoneCount = 13;

struct BoneSpec {
    Bone bone;
    const char* name;
    int parent;  // index into Bones, −1 for the root
    Platform::Vec3 rest;
};

// The character's right arm is at −X: it faces −Z, so its right is the camera's left.
inline constexpr std::array<BoneSpec, BoneCount> Bones{{
    {Bone::Hips, "Hips", -1, {0, 3.7f, 0}},
    {Bone::Spine, "Spine", 0, {0, 0.25f, 0}},
    {Bone::Head, "Head", 1, {0, 2.65f, 0}},
    {Bone::ArmL, "ArmL", 1, {1.22f, 2.3f, 0}},
    {Bone::ElbowL, "ElbowL", 3, {0, -1.45f, 0}},
    {Bone::HandL, "HandL", 4, {0, -1.35f, 0}},
    {Bone::ArmR, "ArmR", 1, {-1.22f, 2.3f, 0}},
    {Bone::ElbowR, "ElbowR", 6, {0, -1.45f, 0}},
    {Bone::HandR, "HandR", 7, {0, -1.35f, 0}},
    {Bone::LegL, "LegL", 0, {0.55f, -0.05f, 0}},
    {Bone::KneeL, "KneeL", 9, {0, -1.8f, 0}},
    {Bone::LegR, "LegR", 0, {-0.55f, -0.05f, 0}},
    {Bone::KneeR, "KneeR", 11, {0, -1.8f, 0}},
}};

constexpr std::size_t IndexOf(Bone bone) {
    return static_cast<std::size_t>(bone);
}

// "Hips/Spine/ArmR/ElbowR/HandR": the path of a joint from the character's root.
std::string BonePath(Bone bone);

// Where the bat sits in the right hand: a little below the palm, tilted like a real grip.
inline constexpr Platform::Vec3 BatGripPosition{0, -0.22f, 0};
inline constexpr Platform::Vec3 BatGripEuler{150, 0, -30};
inline constexpr float BatScaleInHand = 4.0f;
inline constexpr float BatSweetSpot = 0.95f;  // along the bat at scale 1: where a hit lands

// Limb lengths the meshes are made to.
inline constexpr float UpperArmLength = 1.45f;
inline constexpr float ForearmLength = 1.35f;
inline constexpr float ThighLength = 1.8f;
inline constexpr float ShinLength = 1.85f;
inline constexpr float HeadRadius = 1.42f;
inline constexpr float HeadCentreY = 1.55f;  // above the head joint

// A whole-body pose: the hips' offset from where they stand and every joint's local Euler
// angles in degrees.
struct Pose {
    Platform::Vec3 hipsOffset{};
    Platform::Vec3 chest{1, 1, 1};  // the spine's scale: breathing
    std::array<Platform::Vec3, BoneCount> turn{};

    Platform::Vec3& operator[](Bone bone) { return turn[IndexOf(bone)]; }
    const Platform::Vec3& operator[](Bone bone) const { return turn[IndexOf(bone)]; }
};

}  // namespace Crashyard::Art
