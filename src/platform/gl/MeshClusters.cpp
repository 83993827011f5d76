/*
 * Reorders a mesh's triangle indices so that triangles close in space are also close in the index
 * list, and records each group's index range and box. The triangles are copied out with their
 * positions, partitioned in place by recursive halving, then written back as indices in their new
 * order. The cluster ranges are counted during the halving, so they hold only for the list
 * returned with them. Vertices are neither moved nor renumbered.
 */
#include "platform/gl/MeshClusters.h"

#include <algorithm>
#include <array>
#include <span>

namespace Platform::Gl {

namespace {

// A triangle's corners, with the sum of its corners' places along each axis: where it stands,
// worked out once for all the halvings.
struct Triangle {
    std::array<std::uint32_t, 3> corners;
    // A sum, not an average: it is only compared with other sums, so dividing by three would
    // change no order.
    std::array<float, 3> middle;
};

float Along(const Vec3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Triangle TriangleOf(const Mesh& mesh, std::size_t t) {
    Triangle triangle{{mesh.indices[t * 3], mesh.indices[t * 3 + 1], mesh.indices[t * 3 + 2]}, {}};
    for (int axis = 0; axis < 3; ++axis) {
        triangle.middle[static_cast<std::size_t>(axis)] =
            Along(mesh.positions[triangle.corners[0]], axis) +
            Along(mesh.positions[triangle.corners[1]], axis) +
            Along(mesh.positions[triangle.corners[2]], axis);
    }
    return triangle;
}

MeshBounds BoundsOf(std::span<const Triangle> triangles, const std::vector<Vec3>& positions) {
    // Starts from a real corner, so the span must not be empty.
    MeshBounds bounds{positions[triangles.front().corners[0]],
                      positions[triangles.front().corners[0]]};
    for (const Triangle& triangle : triangles) {
        for (const std::uint32_t corner : triangle.corners) {
            const Vec3 p = positions[corner];
            bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y),
                          std::min(bounds.min.z, p.z)};
            bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y),
                          std::max(bounds.max.z, p.z)};
        }
    }
    return bounds;
}

// Halves the triangles across the longest side of their box until each part is small enough;
// the parts come out side by side, so the parts a view sees are mostly neighbours.
void Split(std::span<Triangle> triangles, const std::vector<Vec3>& positions,
           std::vector<MeshCluster>& clusters, GLsizei& firstIndex) {
    const MeshBounds bounds = BoundsOf(triangles, positions);
    if (triangles.size() <= TrianglesPerCluster) {
        const auto count = static_cast<GLsizei>(triangles.size() * 3);
        clusters.push_back({firstIndex, count, bounds});
        firstIndex += count;
        return;
    }
    const Vec3 size = bounds.Size();
    const std::size_t axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    // Halving by count, not by position, ends even when all triangles lie in one spot: 1000 become
    // 500 and 500, then four clusters of 250, starting at indices 0, 750, 1500 and 2250.
    const auto half = triangles.begin() + static_cast<std::ptrdiff_t>(triangles.size() / 2);
    std::nth_element(
        triangles.begin(), half, triangles.end(),
        [axis](const Triangle& a, const Triangle& b) { return a.middle[axis] < b.middle[axis]; });
    // The first half must go first: firstIndex advances in the order the triangles lie in the
    // span.
    Split({triangles.begin(), half}, positions, clusters, firstIndex);
    Split({half, triangles.end()}, positions, clusters, firstIndex);
}

}  // namespace

std::vector<std::uint32_t> ClusteredIndices(const Mesh& mesh, std::vector<MeshCluster>& clusters) {
    // One or two indices left over after the last whole triangle are dropped.
    std::vector<Triangle> triangles(mesh.indices.size() / 3);
    if (triangles.empty()) {
        return {};
    }
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        triangles[t] = TriangleOf(mesh, t);
    }
    GLsizei firstIndex = 0;
    Split(triangles, mesh.positions, clusters, firstIndex);
    std::vector<std::uint32_t> indices;
    indices.reserve(triangles.size() * 3);
    for (const Triangle& triangle : triangles) {
        indices.insert(indices.end(), triangle.corners.begin(), triangle.corners.end());
    }
    return indices;
}

}  // namespace Platform::Gl
