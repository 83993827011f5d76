#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

#include "platform/Mesh.h"

namespace Platform::Gl {

// A run of a large mesh's triangles that lie together (a few blocks of the city), with the box
// round them, so a view that sees part of the mesh sends the GPU only that part.
struct MeshCluster {
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
    MeshBounds bounds;
};

inline constexpr std::size_t TrianglesPerCluster = 256;

// The mesh's indices reordered into clusters of at most TrianglesPerCluster triangles, which
// are appended to `clusters` in index order; neighbours in that order lie near each other.
std::vector<std::uint32_t> ClusteredIndices(const Mesh& mesh, std::vector<MeshCluster>& clusters);

}  // namespace Platform::Gl
