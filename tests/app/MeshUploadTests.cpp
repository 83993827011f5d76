#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "OffscreenPicture.h"
#include "platform/Engine.h"
#include "platform/Mesh.h"
#include "platform/gl/GlMeshCache.h"

using namespace Platform;

namespace {

// A block of a city: many boxes side by side, large enough to be readied aside.
std::shared_ptr<Mesh> CityBlock(float height) {
    auto block = std::make_shared<Mesh>();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 12; ++column) {
            block->Append(Mesh::Box({1, height, 1}),
                          {static_cast<float>(column) * 2.0f, 0, static_cast<float>(row) * 2.0f});
        }
    }
    block->Faceted();
    return block;
}

// The cache's copy once it is there, asked for frame after frame as the renderer would.
const Gl::GlMesh* WaitForUpload(Gl::GlMeshCache& cache, const MeshPtr& mesh,
                                std::uint64_t newerThan) {
    for (int frame = 0; frame < 2000; ++frame) {
        const Gl::GlMesh* gpu = cache.Get(mesh, false);
        if (gpu != nullptr && gpu->upload > newerThan) {
            return gpu;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

}  // namespace

// The window readies a city's large meshes beside its frames. What is drawn in the end is what
// the frame that first showed the mesh would have readied itself, and a changed mesh is drawn as
// it was until its new version is ready, never missing for a frame.
TEST(MeshUpload, LargeMeshesReadiedAsideAreDrawnAsTheyWouldBeReadiedAtOnce) {
    Engine engine;
    const auto window = Crashyard::Testing::OpenOffscreenWindow(engine, 64, 64);
    if (window == nullptr) {
        GTEST_SKIP() << "no offscreen window";
    }
    const std::shared_ptr<Mesh> block = CityBlock(3);
    ASSERT_GT(block->VertexCount(), Gl::GlMeshCache::ClusteredMeshVertices);
    Gl::GlMeshCache atOnce;
    const Gl::GlMesh* expected = atOnce.Get(block, false);
    ASSERT_NE(expected, nullptr);

    Gl::GlMeshCache aside;
    aside.PrepareLargeMeshesAside(true);
    const Gl::GlMesh* ready = WaitForUpload(aside, block, 0);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ready->indexCount, expected->indexCount);
    EXPECT_EQ(ready->solidIndexCount, expected->solidIndexCount);
    EXPECT_EQ(ready->vertexCount, expected->vertexCount);
    EXPECT_EQ(ready->clusters.size(), expected->clusters.size());

    const std::uint64_t first = ready->upload;
    *block = *CityBlock(5);
    block->version = 1;
    const Gl::GlMesh* meanwhile = aside.Get(block, false);
    EXPECT_NE(meanwhile, nullptr) << "a changed mesh vanished while its new version was readied";
    const Gl::GlMesh* changed = WaitForUpload(aside, block, first);
    ASSERT_NE(changed, nullptr);
    EXPECT_FLOAT_EQ(changed->bounds.max.y, 2.5f);

    // Small meshes are never held back.
    const auto small = std::make_shared<const Mesh>(Mesh::Box({1, 1, 1}));
    EXPECT_NE(aside.Get(small, false), nullptr);
}
