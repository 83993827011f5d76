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
class SkinnedMeshRenderer : public MeshRenderer {
public:
    struct Part {
        Ref<SceneObject> bone;
        MeshPtr mesh;
    };

    void AddPart(SceneObject& bone, MeshPtr mesh) {
        parts_.push_back({Ref<SceneObject>(&bone), std::move(mesh)});
    }
    const std::vector<Part>& Parts() const { return parts_; }
    void ClearParts() { parts_.clear(); }

private:
    std::vector<Part> parts_;
};

}  // namespace Platform
