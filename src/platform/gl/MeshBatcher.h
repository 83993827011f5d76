#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Matrix4.h"
#include "platform/Mesh.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/ViewVolume.h"

namespace Platform::Gl {

// How a mesh's surface is drawn; draws that look alike can be one.
struct SurfaceLook {
    GLuint texture = 0;  // 0: untextured, the colours alone
    bool unlit = false;
    bool transparent = false;
    // The faces turned away are not to be seen (a closed solid seen from outside, a far
    // figure's open sheets), so the GPU drops them before it sets them up.
    bool backFacesHidden = false;
    bool operator==(const SurfaceLook&) const = default;
};

// One mesh, or the part of it its indices from `firstIndex` on draw, at one place this frame.
struct MeshPiece {
    const Mesh* mesh = nullptr;  // those vertices as on the GPU, for putting them into the world
    const GlMesh* gpu = nullptr;
    Matrix4 transform;
    ColorRgba color;
    SurfaceLook look;
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
};

// A draw call of the world pass: a mesh of its own on the GPU at `transform` tinted by `color`,
// or (gpu null) a range of the frame's batched vertices, already in the world and tinted.
struct MeshDraw {
    const GlMesh* gpu = nullptr;
    Matrix4 transform;
    ColorRgba color;
    SurfaceLook look;
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
};

// Grows a buffer without writing zeros into it first: every value of a frame's batched corners
// is written once, right after, and a character's parts are a few thousand corners a frame.
template <typename T>
struct LeftUnset : std::allocator<T> {
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using BatchedVertices = std::vector<float, LeftUnset<float>>;
using BatchedIndices = std::vector<std::uint32_t, LeftUnset<std::uint32_t>>;

// Turns a frame's meshes into few draws. What the camera cannot see is left out: whole meshes,
// and the clusters of a large one (the city) that lie outside the view. Small meshes that look
// alike (every window's frame, the panes of one glass, a character's body parts) are put into the
// world on the processor and drawn together, without the faces of solids that are clearly turned
// away from the eye; large ones keep their own draw. Solid draws go from
// near to far, so the depth test spares the building and the city behind what stands in front of
// them; transparent ones go from far to near, and only neighbours in that order share a draw, so
// blending is as it would be one by one.
class MeshBatcher {
public:
    void Begin(const Matrix4& viewProjection, Vec3 cameraPosition);
    void Add(const MeshPiece& piece);
    void Finish();

    const std::vector<MeshDraw>& Draws() const { return draws_; }
    // The batched vertices (interleaved like a mesh on the GPU) and their indices.
    const BatchedVertices& Vertices() const { return vertices_; }
    const BatchedIndices& Indices() const { return indices_; }

    // Meshes with more vertices than this keep their own draw: putting them into the world
    // every frame would cost more than the draw it saves.
    static constexpr std::size_t LargestBatchedMesh = 2048;

private:
    struct Placed {
        MeshPiece piece;
        GLsizei firstIndex;
        GLsizei indexCount;
        float distance;  // solid: to its nearest point; transparent: to its middle
    };
    void AddSeenClusters(const MeshPiece& piece);
    void AddPart(const MeshPiece& piece, const MeshBounds& bounds, GLsizei firstIndex,
                 GLsizei indexCount);
    void OrderSolid();
    void OrderTransparent();
    void Emit(const std::vector<const Placed*>& run);
    void AppendInWorld(const MeshPiece& piece);

    Vec3 camera_;
    bool eyeIsAPoint_ = true;
    ViewVolume view_{Matrix4::Identity()};
    std::vector<Placed> solid_;
    std::vector<Placed> transparent_;
    std::vector<MeshDraw> draws_;
    BatchedVertices vertices_;
    BatchedIndices indices_;
};

}  // namespace Platform::Gl
