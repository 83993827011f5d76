/*
 * Assembles a playable character under a root: a tree of joints, one skinned body whose parts
 * follow them, a bat in the right hand, a crown, and two markers for where the ball is met and
 * where a missed one ends. The joints come first because all the rest hangs on them or is measured
 * through them. The returned rig holds references to the objects the game needs later.
 */
#include <array>
#include <memory>

#include "app/art/ArtKit.h"
#include "app/art/CharacterAnimations.h"
#include "app/art/CharacterMeshes.h"
#include "app/art/CharacterSkeleton.h"
#include "app/art/MatchArt.h"
#include "app/art/SkinLook.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

using Joints = std::array<SceneObject*, BoneCount>;

// Relies on two orders in Bones: a parent stands before its children, and entries follow the enum,
// so an index into Bones also finds the joint. HandR names parent 7, ElbowR, which is already made
// by then; a child listed earlier would dereference null.
Joints BuildJoints(SceneObject& root) {
    Joints joints{};
    for (const BoneSpec& layout : Bones) {
        SceneObject& parent =
            layout.parent < 0 ? root : *joints[static_cast<std::size_t>(layout.parent)];
        joints[IndexOf(layout.bone)] = &AddChild(parent, layout.name, layout.rest);
    }
    return joints;
}

// Sets absolute angles and positions, so a second pose replaces the first instead of adding to it.
// Only the hips move from their rest place.
void ApplyPose(const Joints& joints, const Pose& pose) {
    for (const BoneSpec& layout : Bones) {
        SceneObject& joint = *joints[IndexOf(layout.bone)];
        joint.SetLocalEulerAngles(pose[layout.bone]);
        joint.SetLocalPosition(layout.bone == Bone::Hips ? layout.rest + pose.hipsOffset
                                                         : layout.rest);
    }
}

// Where the bat's sweet spot is at the moment of contact, in the character's own space: the
// ball is aimed there, so a swing on time meets it.
Vec3 HitPoint(SceneObject& root, const Joints& joints, const SceneObject& bat) {
    ApplyPose(joints, SwingContactPose());
    // Through the bat's scale of 4, the sweet spot at 0.95 lies 3.8 units from the grip. Going
    // back through the root makes the result independent of where the character stands.
    const Vec3 hit = root.InverseTransformPoint(bat.TransformPoint({0, BatSweetSpot, 0}));
    // The contact pose was only for measuring; without this the figure would be left in mid-swing.
    ApplyPose(joints, StandingPose());
    return hit;
}

}  // namespace

CharacterRig BuildCharacter(SceneObject& root, int skinId) {
    const int id = CheckedSkinId(skinId);
    const std::shared_ptr<const BodyMeshes> meshes = BodyMeshesOf(id);
    const Joints joints = BuildJoints(root);
    ApplyPose(joints, StandingPose());

    auto& body = root.AddBehaviour<SkinnedMeshRenderer>();
    body.SetSharedMaterial(PaintedMaterial());
    for (std::size_t i = 0; i < BoneCount; ++i) {
        if (meshes->parts[i]) {
            // Each part handed over shares ownership of the whole body, so the meshes outlive the
            // local pointer.
            body.AddPart(*joints[i], HoldingBody(meshes, meshes->parts[i]),
                         HoldingBody(meshes, meshes->farParts[i]));
        }
    }

    SceneObject& hand = *joints[IndexOf(Bone::HandR)];
    SceneObject& bat = AddChild(hand, "Bat", BatGripPosition, BatGripEuler);
    bat.SetLocalScale({BatScaleInHand, BatScaleInHand, BatScaleInHand});
    BuildBat(bat, LookOfSkin(id).batId);

    SceneObject& crown =
        AddChild(*joints[IndexOf(Bone::Head)], "Crown", {0, meshes->crownHeight, 0}, {-6, 0, 8});
    body.AddPart(crown, HoldingBody(meshes, meshes->crown), HoldingBody(meshes, meshes->farCrown));
    crown.SetActive(false);

    // Needs the bat already hung and scaled, since the point is measured through its transform.
    const Vec3 hit = HitPoint(root, joints, bat);
    SceneObject& hitPoint = AddChild(root, "BatHitPoint", hit);
    // Behind the batter and past its side, so a missed ball flies by rather than through it.
    SceneObject& endPoint = AddChild(root, "BallEndPoint", {hit.x + 1.5f, hit.y - 1.5f, 16.0f});

    auto& animator = root.AddBehaviour<Animator>();
    animator.SetController(CharacterController());

    CharacterRig rig;
    rig.hand = Ref<SceneObject>(&hand);
    rig.batHitPoint = Ref<SceneObject>(&hitPoint);
    rig.ballEndPoint = Ref<SceneObject>(&endPoint);
    rig.bat = Ref<SceneObject>(&bat);
    rig.crown = Ref<SceneObject>(&crown);
    rig.animator = Ref<Animator>(&animator);
    rig.body = Ref<SkinnedMeshRenderer>(&body);
    return rig;
}

}  // namespace Crashyard::Art
