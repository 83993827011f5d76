#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Mesh.h"
#include "platform/gl/GlState.h"
#include "platform/gl/MeshClusters.h"

namespace Platform::Gl {

// A mesh on the GPU: its vertex array, ready to draw with the attribute locations below.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    bool hasColors = false;
    // The first indices, this many, wrap solids all round (see IsClosedSurface): all of them,
    // or those of a small mesh's solids, its open sheets (hair over a head) after them.
    GLsizei solidIndexCount = 0;
    std::size_t vertexCount = 0;
    // Which of the cache's uploads this is: never the same for two, even for a new mesh made
    // where a freed one lay, so a picture of what was drawn can tell what it showed.
    std::uint64_t upload = 0;
    MeshBounds bounds;  // in the mesh's own space, to order draws from near to far
    // Large meshes only, in the order of their indices; neighbours in it lie near each other.
    std::vector<MeshCluster> clusters;
    // Small meshes only: the vertices as uploaded, corners shared (see WithSharedCorners), for
    // putting the mesh into the world with others on the processor: the solids', and the
    // sheets' after them.
    Mesh corners;
    Mesh sheetCorners;
};

// Interleaved vertex of every mesh on the GPU: position, normal, uv, colour.
inline constexpr GLsizei FloatsPerVertex = 3 + 3 + 2 + 4;

// Attribute locations every mesh shader uses.
inline constexpr GLuint PositionAttribute = 0;
inline constexpr GLuint NormalAttribute = 1;
inline constexpr GLuint UvAttribute = 2;
inline constexpr GLuint ColorAttribute = 3;

// GPU copies of the game's meshes, uploaded on first use and again after a change of version;
// copies of meshes nobody holds any more are freed by Purge().
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // An untextured mesh's corners share more: their texture places, never read, are left out.
    // None while a large mesh is first prepared aside (below).
    const GlMesh* Get(const MeshPtr& mesh, bool textured);
    // Large meshes are made ready for the GPU on a thread of their own, beside the frames, and
    // drawn from the frame after they are ready (the old version drawn till then): a city's
    // blocks take milliseconds to ready, and the window would stall on the frame they appear.
    // Off, as where every frame must show what it is asked to (a screenshot), they are readied
    // in the frame that first draws them. The thread reads the mesh itself: what is drawn is
    // shared as const, and a mesh changed in place must not be while its version is readied.
    void PrepareLargeMeshesAside(bool aside) { prepareAside_ = aside; }

    // Meshes with more vertices than this are uploaded in clusters.
    static constexpr std::size_t ClusteredMeshVertices = 2048;
    void Purge();

    // The attributes of the interleaved vertex, read from the buffer bound to GL_ARRAY_BUFFER
    // into the bound vertex array.
    static void DescribeVertices();

private:
    // A mesh made ready for the GPU on the processor: all of an upload but its GL calls.
    struct Prepared {
        GlMesh gpu;  // all but its GL objects
        std::vector<float> vertices;
        std::vector<std::uint32_t> indices;
    };
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GlMesh gpu;
        std::uint64_t version = 0;
        bool uploaded = false;
        std::future<Prepared> preparing;
        std::uint64_t preparingVersion = 0;
    };
    static Prepared Prepare(const Mesh& mesh, bool textured);
    std::optional<Prepared> PreparedAside(Entry& entry, const MeshPtr& mesh, bool textured);
    static void Upload(GlMesh& gpu, Prepared prepared);
    static void Free(GlMesh& gpu);

    using Entries = std::unordered_map<const Mesh*, Entry>;
    Entries untextured_;
    Entries textured_;
    std::uint64_t uploads_ = 0;
    bool prepareAside_ = false;
};

}  // namespace Platform::Gl
