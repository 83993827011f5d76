#pragma once

#include <vector>

#include "platform/MeshRenderer.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Platform {

// The body of a character. Characters are jointed figures: every body part is a child object
// (a bone) that the animator turns, and each bone carries a piece of the body's mesh, rigidly.
// The whole body shares this renderer's material and shadow setting, so switching the shadow of
// a character off is one call. A backend draws every part's mesh at its bone's world transform
// (skipping bones that are gone or hidden), and the renderer's own mesh, if any, at its object.
// A part may also carry a coarser mesh for when the figure is small on the screen.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    struct Part {
        Ref<SceneObject> bone;
        MeshPtr mesh;
        MeshPtr farMesh;  // null: `mesh` at every size
    };

    // A part's far mesh is drawn while a unit of the figure's space spans fewer pixels than
    // this: a batter in a match, not the figure on the menu or the shop's turntable.
    static constexpr float FarBelowPixelsPerUnit = 16.0f;

    void AddPart(SceneObject& bone, MeshPtr mesh, MeshPtr farMesh = nullptr) {
        parts_.push_back({Ref<SceneObject>(&bone), std::move(mesh), std::move(farMesh)});
    }
    const std::vector<Part>& Parts() const { return parts_; }
    void ClearParts() { parts_.clear(); }

private:
    std::vector<Part> parts_;
};

}  // namespace Platform
