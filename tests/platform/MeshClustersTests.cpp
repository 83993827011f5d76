/*
 * Builds a hundred boxes of differing heights into one mesh, has ClusteredIndices reorder its
 * indices into clusters, and checks the two results against each other and against the mesh.
 * Comparing sorted triangle lists shows that none was lost, doubled or rewound. A walk through the
 * clusters then shows that their ranges join up and that their bounds hold each corner they draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/gl/MeshClusters.h"

using Platform::Mesh;
using Platform::Vec3;
using Platform::Gl::ClusteredIndices;
using Platform::Gl::MeshCluster;
using Platform::Gl::TrianglesPerCluster;

namespace {

std::vector<std::array<std::uint32_t, 3>> SortedTriangles(
    const std::vector<std::uint32_t>& indices) {
    std::vector<std::array<std::uint32_t, 3>> triangles;
    // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty list from
    // wrapping round to a huge bound.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    }
    // Triangles are sorted but the corners inside them are not, so {0, 1, 2} and {0, 2, 1} stay
    // different and a turned triangle shows up.
    std::sort(triangles.begin(), triangles.end());
    return triangles;
}

bool Inside(Vec3 p, const MeshCluster& cluster) {
    // The comparisons include the limits, since corners on the edge of a tight box lie exactly on
    // them.
    return p.x >= cluster.bounds.min.x && p.y >= cluster.bounds.min.y &&
           p.z >= cluster.bounds.min.z && p.x <= cluster.bounds.max.x &&
           p.y <= cluster.bounds.max.y && p.z <= cluster.bounds.max.z;
}

// A street of boxes, as a city is made: every triangle kept once, wound as it was, in clusters
// that follow each other through the indices and hold their triangles in their boxes.
TEST(MeshClusters, EveryTriangleLandsOnceInAClusterWhoseBoxHoldsIt) {
    Mesh city;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            city.Append(Mesh::Box({4, 10.0f + static_cast<float>((row + column) % 7), 4}),
                        Vec3{static_cast<float>(column) * 10, 0, static_cast<float>(row) * 10});
        }
    }
    std::vector<MeshCluster> clusters;
    const std::vector<std::uint32_t> indices = ClusteredIndices(city, clusters);
    EXPECT_EQ(SortedTriangles(indices), SortedTriangles(city.indices));
    ASSERT_GT(clusters.size(), 1u);
    // Where the next cluster has to start: a gap or an overlap between ranges breaks the equality
    // below, and the last range must end at the index count.
    int next = 0;
    for (const MeshCluster& cluster : clusters) {
        EXPECT_EQ(cluster.firstIndex, next);
        EXPECT_LE(static_cast<std::size_t>(cluster.indexCount), TrianglesPerCluster * 3);
        for (int i = cluster.firstIndex; i < cluster.firstIndex + cluster.indexCount; ++i) {
            EXPECT_TRUE(Inside(city.positions[indices[static_cast<std::size_t>(i)]], cluster));
        }
        next += cluster.indexCount;
    }
    EXPECT_EQ(next, static_cast<int>(indices.size()));
}

}  // namespace
