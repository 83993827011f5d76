#include "platform/gl/MeshBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

namespace Platform::Gl {

namespace {

static_assert(MeshBatcher::LargestBatchedMesh <= GlMeshCache::ClusteredMeshVertices,
              "a mesh put into the world on the processor keeps its corners there");

bool Batchable(const MeshPiece& piece) {
    return piece.gpu->vertexCount <= MeshBatcher::LargestBatchedMesh;
}

// Four floats worked on at once: a corner is put into the world a column of its transform at a
// time, each sum in the same order as one float at a time, so to the same bits.
using Lanes = float __attribute__((vector_size(16)));

Lanes Column(const Matrix4& m, int column) {
    Lanes lanes;
    std::memcpy(&lanes, m.Data() + column * 4, sizeof lanes);
    return lanes;
}

void Store(float* out, Lanes lanes) {
    std::memcpy(out, &lanes, sizeof lanes);
}

// From the camera to the nearest point of the box.
float NearestDistance(const WorldBox& box, Vec3 camera) {
    const Vec3 gap{std::max(0.0f, std::abs(camera.x - box.centre.x) - box.half.x),
                   std::max(0.0f, std::abs(camera.y - box.centre.y) - box.half.y),
                   std::max(0.0f, std::abs(camera.z - box.centre.z) - box.half.z)};
    return Length(gap);
}

// A face of a solid that the GPU would drop as turned away, by more than rounding could ever
// turn back: the GPU would shade its corners and set it up first. The game's faces wind
// clockwise seen from outside. Faces seen almost edge on are left for the GPU to decide, so the
// same pixels are drawn as when it drops them all itself.
bool ClearlyTurnedAway(Vec3 a, Vec3 b, Vec3 c, Vec3 eye) {
    constexpr float LeastCosine = 0.05f;
    const Vec3 outward = Cross(b - a, c - a);
    const Vec3 toEye = eye - a;
    const float facing = Dot(outward, toEye);
    return facing < 0.0f &&
           facing * facing > LeastCosine * LeastCosine * Dot(outward, outward) * Dot(toEye, toEye);
}

MeshBounds Joined(const MeshBounds& a, const MeshBounds& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

float PivotDistance(const MeshPiece& piece, Vec3 camera) {
    const Matrix4& m = piece.transform;
    return Distance({m.At(0, 3), m.At(1, 3), m.At(2, 3)}, camera);
}

}  // namespace

void MeshBatcher::Begin(const Matrix4& viewProjection, Vec3 cameraPosition) {
    camera_ = cameraPosition;
    // An orthographic view looks along one direction from no point; it leaves the faces turned
    // away to the GPU.
    eyeIsAPoint_ = viewProjection.At(3, 0) != 0.0f || viewProjection.At(3, 1) != 0.0f ||
                   viewProjection.At(3, 2) != 0.0f;
    view_ = ViewVolume(viewProjection);
    solid_.clear();
    transparent_.clear();
    draws_.clear();
    vertices_.clear();
    indices_.clear();
}

void MeshBatcher::Add(const MeshPiece& piece) {
    if (piece.gpu->clusters.empty()) {
        AddPart(piece, piece.gpu->bounds, piece.firstIndex, piece.indexCount);
    } else {
        AddSeenClusters(piece);
    }
}

// Clusters next to each other in the mesh's indices that the view sees are drawn together.
void MeshBatcher::AddSeenClusters(const MeshPiece& piece) {
    const MeshCluster* run = nullptr;
    MeshBounds runBounds;
    GLsizei runCount = 0;
    for (const MeshCluster& cluster : piece.gpu->clusters) {
        if (!view_.MaySee(WorldBox::Around(cluster.bounds, piece.transform))) {
            if (run != nullptr) {
                AddPart(piece, runBounds, run->firstIndex, runCount);
                run = nullptr;
            }
            continue;
        }
        if (run == nullptr) {
            run = &cluster;
            runBounds = cluster.bounds;
            runCount = 0;
        }
        runBounds = Joined(runBounds, cluster.bounds);
        runCount += cluster.indexCount;
    }
    if (run != nullptr) {
        AddPart(piece, runBounds, run->firstIndex, runCount);
    }
}

void MeshBatcher::AddPart(const MeshPiece& piece, const MeshBounds& bounds, GLsizei firstIndex,
                          GLsizei indexCount) {
    const WorldBox box = WorldBox::Around(bounds, piece.transform);
    if (!view_.MaySee(box)) {
        return;
    }
    if (piece.look.transparent) {
        transparent_.push_back({piece, firstIndex, indexCount, PivotDistance(piece, camera_)});
    } else {
        solid_.push_back({piece, firstIndex, indexCount, NearestDistance(box, camera_)});
    }
}

void MeshBatcher::Finish() {
    OrderSolid();
    OrderTransparent();
}

void MeshBatcher::OrderSolid() {
    std::stable_sort(solid_.begin(), solid_.end(),
                     [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
    // Each run is drawn where its nearest piece stands in the order.
    std::vector<std::vector<const Placed*>> runs;
    std::vector<std::pair<SurfaceLook, std::size_t>> runOfLook;
    for (const Placed& placed : solid_) {
        if (!Batchable(placed.piece)) {
            runs.push_back({&placed});
            continue;
        }
        auto found = std::find_if(runOfLook.begin(), runOfLook.end(), [&](const auto& entry) {
            return entry.first == placed.piece.look;
        });
        if (found == runOfLook.end()) {
            runOfLook.emplace_back(placed.piece.look, runs.size());
            runs.emplace_back();
            found = runOfLook.end() - 1;
        }
        runs[found->second].push_back(&placed);
    }
    for (const std::vector<const Placed*>& run : runs) {
        Emit(run);
    }
}

void MeshBatcher::OrderTransparent() {
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Placed& a, const Placed& b) { return a.distance > b.distance; });
    std::vector<const Placed*> run;
    for (const Placed& placed : transparent_) {
        const bool joins = !run.empty() && Batchable(placed.piece) &&
                           Batchable(run.back()->piece) &&
                           placed.piece.look == run.back()->piece.look;
        if (!run.empty() && !joins) {
            Emit(run);
            run.clear();
        }
        run.push_back(&placed);
    }
    if (!run.empty()) {
        Emit(run);
    }
}

void MeshBatcher::Emit(const std::vector<const Placed*>& run) {
    const MeshPiece& first = run.front()->piece;
    if (run.size() == 1) {
        draws_.push_back({first.gpu, first.transform, first.color, first.look,
                          run.front()->firstIndex, run.front()->indexCount});
        return;
    }
    MeshDraw draw{nullptr,
                  Matrix4::Identity(),
                  ColorRgba::White(),
                  first.look,
                  static_cast<GLsizei>(indices_.size()),
                  0};
    for (const Placed* placed : run) {
        AppendInWorld(placed->piece);
    }
    draw.indexCount = static_cast<GLsizei>(indices_.size()) - draw.firstIndex;
    draws_.push_back(draw);
}

void MeshBatcher::AppendInWorld(const MeshPiece& piece) {
    const Mesh& mesh = *piece.mesh;
    const Matrix4& m = piece.transform;
    // Normals as the shader turns them: by the inverse transpose, so uneven scale bends them
    // right.
    const Matrix4 normals = m.Inverse().Transposed();
    const Lanes tint{piece.color.r, piece.color.g, piece.color.b, piece.color.a};
    const Lanes placeX = Column(m, 0);
    const Lanes placeY = Column(m, 1);
    const Lanes placeZ = Column(m, 2);
    const Lanes placeAt = Column(m, 3);
    const Lanes turnX = Column(normals, 0);
    const Lanes turnY = Column(normals, 1);
    const Lanes turnZ = Column(normals, 2);
    const std::size_t count = mesh.positions.size();
    const auto base = static_cast<std::uint32_t>(vertices_.size() / FloatsPerVertex);
    // Written in place: a character's parts are a few thousand corners every frame.
    const std::size_t start = vertices_.size();
    vertices_.resize(start + count * FloatsPerVertex);
    float* out = vertices_.data() + start;
    // Views of their own, which the loop's stores cannot touch: it reads them once.
    const std::span<const Vec3> positions{mesh.positions};
    const std::span<const Vec3> cornerNormals{mesh.normals};
    const std::span<const Vec2> uvs{mesh.uvs};
    const std::span<const ColorRgba> colors{mesh.colors};
    for (std::size_t i = 0; i < count; ++i, out += FloatsPerVertex) {
        const Vec3 p = positions[i];
        const Vec3 n = i < cornerNormals.size() ? cornerNormals[i] : Vec3{0, 1, 0};
        const Vec2 uv = i < uvs.size() ? uvs[i] : Vec2{};
        const ColorRgba c = i < colors.size() ? colors[i] : ColorRgba::White();
        // Each store writes four floats; the next one writes over the fourth, the last fits.
        Store(out, placeX * p.x + placeY * p.y + placeZ * p.z + placeAt);
        Store(out + 3, turnX * n.x + turnY * n.y + turnZ * n.z);
        out[6] = uv.x;
        out[7] = uv.y;
        Store(out + 8, tint * Lanes{c.r, c.g, c.b, c.a});
    }
    const std::size_t firstIndex = indices_.size();
    indices_.resize(firstIndex + mesh.indices.size());
    std::uint32_t* index = indices_.data() + firstIndex;
    const bool dropTurnedAway = piece.look.backFacesHidden && eyeIsAPoint_;
    const float* placed = vertices_.data() + start;
    const auto corner = [placed](std::uint32_t at) {
        const float* p = placed + static_cast<std::size_t>(at) * FloatsPerVertex;
        return Vec3{p[0], p[1], p[2]};
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i];
        const std::uint32_t b = mesh.indices[i + 1];
        const std::uint32_t c = mesh.indices[i + 2];
        if (dropTurnedAway && ClearlyTurnedAway(corner(a), corner(b), corner(c), camera_)) {
            continue;
        }
        *index++ = base + a;
        *index++ = base + b;
        *index++ = base + c;
    }
    indices_.resize(static_cast<std::size_t>(index - indices_.data()));
}

}  // namespace Platform::Gl
