#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gl/MeshBatcher.h"

using Platform::ColorRgba;
using Platform::Matrix4;
using Platform::Mesh;
using Platform::Vec3;
using Platform::Gl::GlMesh;
using Platform::Gl::MeshBatcher;
using Platform::Gl::MeshDraw;
using Platform::Gl::MeshPiece;
using Platform::Gl::SurfaceLook;

namespace {

GlMesh StandIn(const Mesh& mesh) {
    GlMesh gpu;
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.vertexCount = mesh.VertexCount();
    gpu.bounds = mesh.Bounds();
    return gpu;
}

// A small box, and a mesh too large to be batched, each with its stand-in on the GPU.
struct Meshes {
    Mesh box = Mesh::Box({1, 1, 1});
    Mesh large = Mesh::Sphere(1.0f, 64, 48);
    GlMesh boxGpu = StandIn(box);
    GlMesh largeGpu = StandIn(large);
};

// A view that sees 100 units from its middle every way, the camera there.
const Matrix4 SeesAll = Matrix4::Scaling({0.01f, 0.01f, 0.01f});

MeshPiece Piece(const Mesh& mesh, const GlMesh& gpu, float depth, SurfaceLook look = {},
                ColorRgba color = ColorRgba::White()) {
    return {&mesh, &gpu, Matrix4::Translation({0, 0, depth}), color, look, 0, gpu.indexCount};
}

TEST(MeshBatcher, SolidMeshesThatLookAlikeShareOneDrawAndDrawsGoFromNearToFar) {
    Meshes meshes;
    ASSERT_GT(meshes.large.VertexCount(), MeshBatcher::LargestBatchedMesh);
    const SurfaceLook glass{7, true, false};
    MeshBatcher batcher;
    batcher.Begin(SeesAll, {0, 0, 0});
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
    const Platform::Gl::BatchedVertices& vertices = batcher.Vertices();
    const std::size_t firstOfSecondDraw =
        batcher.Indices()[static_cast<std::size_t>(draws[1].firstIndex)] *
        Platform::Gl::FloatsPerVertex;
    EXPECT_FLOAT_EQ(vertices[firstOfSecondDraw + 2], meshes.box.positions[0].z + 20);
    EXPECT_FLOAT_EQ(vertices[firstOfSecondDraw + 8], 0.0f);   // red of blue
    EXPECT_FLOAT_EQ(vertices[firstOfSecondDraw + 10], 1.0f);  // blue of blue
}

TEST(MeshBatcher, TransparentMeshesGoFromFarToNearSharingDrawsOnlyWithNeighbours) {
    Meshes meshes;
    const SurfaceLook smoke{3, true, true};
    const SurfaceLook haze{4, true, true};
    MeshBatcher batcher;
    batcher.Begin(SeesAll, {0, 0, 0});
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

TEST(MeshBatcher, WhatTheViewCannotSeeIsLeftOutAndSeenNeighbourClustersShareADraw) {
    Meshes meshes;
    // The large mesh as a row of four clusters along x, at 40 to 160: the view ends at 100.
    GlMesh row = meshes.largeGpu;
    for (int i = 0; i < 4; ++i) {
        const float x = 40.0f * static_cast<float>(i + 1);
        row.clusters.push_back({i * 30, 30, {{x - 1, -1, -1}, {x + 1, 1, 1}}});
    }
    MeshBatcher batcher;
    batcher.Begin(SeesAll, {0, 0, 0});
    batcher.Add(Piece(meshes.box, meshes.boxGpu, 150));  // beyond the view's far side
    batcher.Add(Piece(meshes.large, row, 0));
    batcher.Finish();
    ASSERT_EQ(batcher.Draws().size(), 1u);
    const MeshDraw& draw = batcher.Draws()[0];
    EXPECT_EQ(draw.gpu, &row);
    EXPECT_EQ(draw.firstIndex, 0);
    EXPECT_EQ(draw.indexCount, 60);  // the two clusters at 40 and 80

    // With the second cluster out of sight and the third in, the seen ones are no neighbours.
    row.clusters[1].bounds = {{-160, -1, -1}, {-150, 1, 1}};
    row.clusters[2].bounds = {{59, -1, -1}, {61, 1, 1}};
    batcher.Begin(SeesAll, {0, 0, 0});
    batcher.Add(Piece(meshes.large, row, 0));
    batcher.Finish();
    std::vector<std::pair<GLsizei, GLsizei>> ranges;
    for (const MeshDraw& each : batcher.Draws()) {
        ranges.emplace_back(each.firstIndex, each.indexCount);
    }
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<std::pair<GLsizei, GLsizei>>{{0, 30}, {60, 30}}));
}

// Where each batched face's middle lies along z.
std::vector<float> FaceMiddlesAlongZ(const MeshBatcher& batcher) {
    std::vector<float> middles;
    const Platform::Gl::BatchedIndices& indices = batcher.Indices();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        float z = 0.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            z += batcher.Vertices()[indices[i + k] * Platform::Gl::FloatsPerVertex + 2];
        }
        middles.push_back(z / 3.0f);
    }
    return middles;
}

TEST(MeshBatcher, BatchedSolidsLeaveOutTheFacesClearlyTurnedAwayFromTheEye) {
    Meshes meshes;
    SurfaceLook solid;
    solid.backFacesHidden = true;
    const Matrix4 lookingDownMinusZ = Matrix4::Perspective(60.0f, 1.0f, 0.1f, 100.0f);
    struct Case {
        const char* what;
        Matrix4 view;
        SurfaceLook look;
        std::size_t facesKept;  // of the two boxes' 24
    };
    const Case cases[] = {
        // Their backs go; their sides, seen almost edge on from 20 units away, stay for the
        // GPU to decide.
        {"a solid in a perspective view", lookingDownMinusZ, solid, 20},
        {"a sheet, both sides seen", lookingDownMinusZ, {}, 24},
        {"a solid in an orthographic view, which has no eye point",
         Matrix4::Orthographic(10.0f, 1.0f, 0.1f, 100.0f), solid, 24},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        MeshBatcher batcher;
        batcher.Begin(test.view, {0, 0, 0});
        batcher.Add(Piece(meshes.box, meshes.boxGpu, -20, test.look));
        batcher.Add(Piece(meshes.box, meshes.boxGpu, -30, test.look));
        batcher.Finish();
        ASSERT_EQ(batcher.Draws().size(), 1u);
        const std::vector<float> middles = FaceMiddlesAlongZ(batcher);
        EXPECT_EQ(middles.size(), test.facesKept);
        if (test.facesKept < 24) {
            for (const float z : middles) {
                EXPECT_NE(z, -20.5f);
                EXPECT_NE(z, -30.5f);
            }
        }
    }
}

}  // namespace
