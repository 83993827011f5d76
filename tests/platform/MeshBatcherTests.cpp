#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/MeshBatcher.h"

using Platform::ColorRgba;
using Platform::Matrix4;
using Platform::Mesh;
using Platform::Vec3;
using Platform::Sdl::GlMesh;
using Platform::Sdl::MeshBatcher;
using Platform::Sdl::MeshDraw;
using Platform::Sdl::MeshPiece;
using Platform::Sdl::SurfaceLook;

namespace {

// A small box, and a mesh too large to be batched, each with its stand-in on the GPU.
struct Meshes {
    Mesh box = Mesh::Box({1, 1, 1});
    Mesh large = Mesh::Sphere(1.0f, 64, 48);
    GlMesh boxGpu{
        0, 0, 0, static_cast<GLsizei>(box.indices.size()), false, box.VertexCount(), box.Bounds()};
    GlMesh largeGpu{0,
                    0,
                    0,
                    static_cast<GLsizei>(large.indices.size()),
                    false,
                    large.VertexCount(),
                    large.Bounds()};
};

MeshPiece Piece(const Mesh& mesh, const GlMesh& gpu, float depth, SurfaceLook look = {},
                ColorRgba color = ColorRgba::White()) {
    return {&mesh, &gpu, Matrix4::Translation({0, 0, depth}), color, look};
}

TEST(MeshBatcher, SolidMeshesThatLookAlikeShareOneDrawAndDrawsGoFromNearToFar) {
    Meshes meshes;
    ASSERT_GT(meshes.large.VertexCount(), MeshBatcher::LargestBatchedMesh);
    const SurfaceLook glass{7, true, false};
    MeshBatcher batcher;
    batcher.Begin({0, 0, 0});
    batcher.Add(Piece(meshes.large, meshes.largeGpu, 50));  // the building behind
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 30, {}, {1, 0, 0, 1}));
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 10, glass));
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 20, {}, {0, 0, 1, 1}));
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 40, glass));
    batcher.Finish();
    const std::vector<MeshDraw>& draws = batcher.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].look, glass);  // its nearest pane comes first
    EXPECT_EQ(draws[1].look, SurfaceLook{});
    EXPECT_EQ(draws[2].gpu, &meshes.largeGpu);
    for (int batched = 0; batched < 2; ++batched) {
        EXPECT_EQ(draws[batched].gpu, nullptr);
        EXPECT_EQ(draws[batched].indexCount, 2 * static_cast<GLsizei>(meshes.box.indices.size()));
    }
    // Put into the world and tinted: the nearer blue box first, moved to its place.
    const std::vector<float>& vertices = batcher.Vertices();
    const std::size_t firstOfSecondDraw =
        batcher.Indices()[static_cast<std::size_t>(draws[1].firstIndex)] *
        Platform::Sdl::FloatsPerVertex;
    EXPECT_FLOAT_EQ(vertices[firstOfSecondDraw + 2], meshes.box.positions[0].z + 20);
    EXPECT_FLOAT_EQ(vertices[firstOfSecondDraw + 8], 0.0f);   // red of blue
    EXPECT_FLOAT_EQ(vertices[firstOfSecondDraw + 10], 1.0f);  // blue of blue
}

TEST(MeshBatcher, TransparentMeshesGoFromFarToNearSharingDrawsOnlyWithNeighbours) {
    Meshes meshes;
    const SurfaceLook smoke{3, true, true};
    const SurfaceLook haze{4, true, true};
    MeshBatcher batcher;
    batcher.Begin({0, 0, 0});
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 10, smoke));
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 30, smoke));
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 20, haze));
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 40, smoke));
    batcher.Finish();
    std::vector<int> textures;
    for (const MeshDraw& draw : batcher.Draws()) {
        textures.push_back(static_cast<int>(draw.look.texture));
    }
    // 40 and 30 together, then the haze between them and the nearest smoke.
    EXPECT_EQ(textures, (std::vector<int>{3, 4, 3}));
    EXPECT_EQ(batcher.Draws()[0].gpu, nullptr);
    EXPECT_EQ(batcher.Draws()[1].gpu, &meshes.boxGpu);
}

}  // namespace
