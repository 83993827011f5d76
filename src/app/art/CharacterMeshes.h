#pragma once

// The meshes of a skin's figure, one per joint (in that joint's space), shared by every copy of
// the character while any is about, and made again from the same recipe when one is next wanted.

#include <array>
#include <memory>

#include "app/art/ArtKit.h"
#include "app/art/CharacterSkeleton.h"
#include "app/art/SkinLook.h"
#include "platform/Mesh.h"

namespace Crashyard::Art {

struct BodyMeshes {
    std::array<Platform::MeshPtr, BoneCount> parts;
    std::array<Platform::MeshPtr, BoneCount> farParts;  // cut coarser, for a figure seen afar
    Platform::MeshPtr crown;
    Platform::MeshPtr farCrown;
    float crownHeight = 3.3f;  // above the head joint, clear of hair, hats and helmets
};

std::shared_ptr<const BodyMeshes> BodyMeshesOf(int skinId);

// One mesh of the body that keeps the whole body in memory as long as it is drawn.
inline Platform::MeshPtr HoldingBody(const std::shared_ptr<const BodyMeshes>& body,
                                     const Platform::MeshPtr& part) {
    return part ? Platform::MeshPtr(body, part.get()) : nullptr;
}

// While a skin's body is put together: the generic figure first, then its feature.
struct BodyDraft {
    std::array<Platform::Mesh, BoneCount> parts;
    float crownHeight = 3.3f;

    Platform::Mesh& operator[](Bone bone) { return parts[IndexOf(bone)]; }
};

// How the generic figure is dressed, chosen by the feature.
struct BodyStyle {
    bool longSleeves = false;
    bool bareArms = false;   // sleeveless: skin from the shoulder
    bool bareShins = false;  // shorts or a dress
    bool eyes = true;
    bool brows = true;
    bool nose = true;
    bool mouth = true;
    bool ears = true;
    Platform::ColorRgba handColor{};  // gloves; the skin colour when alpha is 0
};

BodyStyle StyleOf(const SkinLook& look);
void AddSkinFeature(BodyDraft& body, const SkinLook& look);

// Pieces the features reuse: the torso's outline at a finer cut for stripes and colour bands.
Platform::Mesh Torso(const TurnedPaint& paint, int cutsPerSpan = 1);
inline constexpr float FaceFront = -1.3f;  // where the eyes sit on the head's front
Platform::Mesh Eyes(float spacing, float height, float depth);
Platform::Mesh Cone(float radius, float height, Platform::ColorRgba color, int segments = 6);

}  // namespace Crashyard::Art
