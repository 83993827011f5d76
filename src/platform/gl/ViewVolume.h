#pragma once

#include "platform/Math.h"
#include "platform/Matrix4.h"
#include "platform/Mesh.h"

namespace Platform::Gl {

// A box in the world, upright: what a mesh's own box covers once it is moved, turned and scaled.
struct WorldBox {
    Vec3 centre;
    Vec3 half;  // half its size along each axis

    static WorldBox Around(const MeshBounds& bounds, const Matrix4& toWorld);
};

// What the camera can see: the six sides of its view. A box wholly beyond one of them cannot
// show, so its triangles need not go to the GPU at all.
class ViewVolume {
public:
    explicit ViewVolume(const Matrix4& viewProjection);

    bool MaySee(const WorldBox& box) const;

private:
    struct Side {
        Vec3 normal;  // towards the inside
        float offset = 0.0f;
    };
    Side sides_[6];
};

}  // namespace Platform::Gl
