#pragma once

#include <utility>

#include "platform/Behaviour.h"
#include "platform/Material.h"
#include "platform/Mesh.h"

namespace Platform {

// Draws a mesh at its object with a material. The material is shared with every renderer made
// from the same template (SharedMaterial) until the game asks for Material(): then the renderer
// gets its own copy, made once from the shared one, so one window's broken glass never shows on
// the others. What a backend draws is DrawnMaterial().
class MeshRenderer : public Behaviour {
public:
    const MeshPtr& SharedMesh() const { return mesh_; }
    // A new mesh comes without a far one.
    void SetMesh(MeshPtr mesh) {
        mesh_ = std::move(mesh);
        farMesh_ = nullptr;
    }
    // A coarser mesh for when a unit of the object's space spans fewer than `belowPixelsPerUnit`
    // pixels on the screen (a batter's bat in a match, not the shop's); null: the mesh at every
    // size.
    const MeshPtr& FarMesh() const { return farMesh_; }
    float FarBelowPixelsPerUnit() const { return farBelowPixelsPerUnit_; }
    void SetFarMesh(MeshPtr mesh, float belowPixelsPerUnit) {
        farMesh_ = std::move(mesh);
        farBelowPixelsPerUnit_ = belowPixelsPerUnit;
    }

    const MaterialPtr& SharedMaterial() const { return sharedMaterial_; }
    // Replaces the material; a copy of the old one made by Material() is dropped.
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material, copied from the shared one on first use.
    Platform::Material& Material();
    bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }
    // The own copy if there is one, else the shared material; null when neither is set.
    const Platform::Material* DrawnMaterial() const;

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool castShadows) { castShadows_ = castShadows; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receiveShadows) { receiveShadows_ = receiveShadows; }

    // Scenery (a city, a building, its windows) mostly stands as it is: a backend may keep a
    // picture of it and show that while it and the camera stay still. It may still change at
    // any time, and then shows changed.
    bool IsScenery() const { return scenery_; }
    void SetScenery(bool scenery) { scenery_ = scenery; }

private:
    MeshPtr mesh_;
    MeshPtr farMesh_;
    float farBelowPixelsPerUnit_ = 0.0f;
    MaterialPtr sharedMaterial_;
    std::unique_ptr<Platform::Material> ownMaterial_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    bool scenery_ = false;
};

}  // namespace Platform
