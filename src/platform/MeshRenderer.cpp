/*
 * Settles which material a renderer draws: its own copy once Material() has made one, otherwise
 * the shared one.
 */
#include "platform/MeshRenderer.h"

namespace Platform {

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    sharedMaterial_ = std::move(material);
    // Destroys the copy, so references obtained earlier from Material() no longer hold.
    ownMaterial_.reset();
}

Platform::Material& MeshRenderer::Material() {
    if (!ownMaterial_) {
        ownMaterial_ = sharedMaterial_ ? std::make_unique<Platform::Material>(*sharedMaterial_)
                                       : std::make_unique<Platform::Material>();
    }
    return *ownMaterial_;
}

const Platform::Material* MeshRenderer::DrawnMaterial() const {
    return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
}

}  // namespace Platform
