#include "platform/gl/GlMeshCache.h"

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include "platform/gl/ClosedSurface.h"
#include "platform/gl/MeshClusters.h"
#include "platform/gl/SharedCorners.h"

namespace Platform::Gl {

GlMeshCache::~GlMeshCache() {
    for (Entries* entries : {&untextured_, &textured_}) {
        for (auto& [key, entry] : *entries) {
            Free(entry.gpu);
        }
    }
}

void GlMeshCache::Free(GlMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    gpu = {};
}

namespace {

// The parts' vertices one after another, interleaved as the GPU reads them.
std::vector<float> Interleaved(const std::vector<const Mesh*>& parts) {
    std::vector<float> vertices;
    for (const Mesh* part : parts) {
        const std::size_t count = part->positions.size();
        vertices.reserve(vertices.size() + count * FloatsPerVertex);
        for (std::size_t i = 0; i < count; ++i) {
            const Vec3 p = part->positions[i];
            const Vec3 n = i < part->normals.size() ? part->normals[i] : Vec3{0, 1, 0};
            const Vec2 uv = i < part->uvs.size() ? part->uvs[i] : Vec2{};
            const ColorRgba c = i < part->colors.size() ? part->colors[i] : ColorRgba::White();
            vertices.insert(vertices.end(),
                            {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
        }
    }
    return vertices;
}

}  // namespace

GlMeshCache::Prepared GlMeshCache::Prepare(const Mesh& original, bool textured) {
    const Mesh mesh = WithSharedCorners(original, textured);
    Prepared prepared;
    GlMesh& gpu = prepared.gpu;
    const std::size_t count = mesh.positions.size();
    if (count > ClusteredMeshVertices) {
        prepared.vertices = Interleaved({&mesh});
        prepared.indices = ClusteredIndices(mesh, gpu.clusters);
        gpu.solidIndexCount =
            IsClosedSurface(mesh) ? static_cast<GLsizei>(prepared.indices.size()) : 0;
    } else {
        // The solids' faces first, so the GPU may drop those turned away with the sheets' kept.
        SolidsAndSheets parts = PartSolidsFromSheets(mesh);
        prepared.vertices = Interleaved({&parts.solids, &parts.sheets});
        prepared.indices = parts.solids.indices;
        const auto sheetsStart = static_cast<std::uint32_t>(parts.solids.positions.size());
        for (const std::uint32_t index : parts.sheets.indices) {
            prepared.indices.push_back(sheetsStart + index);
        }
        gpu.solidIndexCount = static_cast<GLsizei>(parts.solids.indices.size());
        gpu.corners = std::move(parts.solids);
        gpu.sheetCorners = std::move(parts.sheets);
    }
    gpu.indexCount = static_cast<GLsizei>(prepared.indices.size());
    gpu.hasColors = mesh.HasColors();
    gpu.vertexCount = count;
    gpu.bounds = mesh.Bounds();
    return prepared;
}

void GlMeshCache::Upload(GlMesh& gpu, Prepared prepared) {
    GlMesh uploaded = std::move(prepared.gpu);
    uploaded.vertexArray = gpu.vertexArray;
    uploaded.vertexBuffer = gpu.vertexBuffer;
    uploaded.indexBuffer = gpu.indexBuffer;
    if (uploaded.vertexArray == 0) {
        glGenVertexArrays(1, &uploaded.vertexArray);
        glGenBuffers(1, &uploaded.vertexBuffer);
        glGenBuffers(1, &uploaded.indexBuffer);
    }
    glBindVertexArray(uploaded.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, uploaded.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(prepared.vertices.size() * sizeof(float)),
                 prepared.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(prepared.indices.size() * sizeof(std::uint32_t)),
                 prepared.indices.data(), GL_STATIC_DRAW);
    DescribeVertices();
    glBindVertexArray(0);
    gpu = std::move(uploaded);
}

void GlMeshCache::DescribeVertices() {
    constexpr GLsizei stride = FloatsPerVertex * sizeof(float);
    auto attribute = [](GLuint location, GLint size, std::size_t offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              BufferOffset(offsetFloats * sizeof(float)));
    };
    attribute(PositionAttribute, 3, 0);
    attribute(NormalAttribute, 3, 3);
    attribute(UvAttribute, 2, 6);
    attribute(ColorAttribute, 4, 8);
}

const GlMesh* GlMeshCache::Get(const MeshPtr& mesh, bool textured) {
    if (!mesh || mesh->indices.empty()) {
        return nullptr;
    }
    Entry& entry = (textured ? textured_ : untextured_)[mesh.get()];
    if (entry.mesh.lock() != mesh) {
        entry.mesh = mesh;  // a new mesh at the address of a freed one
        entry.uploaded = false;
        entry.preparing = {};
    }
    if (entry.uploaded && entry.version == mesh->version) {
        return &entry.gpu;
    }
    std::optional<Prepared> prepared;
    if (prepareAside_ && mesh->positions.size() > ClusteredMeshVertices) {
        prepared = PreparedAside(entry, mesh, textured);
        if (!prepared) {
            // Until it is ready the mesh is drawn as it was, or not yet.
            return entry.uploaded ? &entry.gpu : nullptr;
        }
    } else {
        prepared = Prepare(*mesh, textured);
    }
    Upload(entry.gpu, std::move(*prepared));
    entry.gpu.upload = ++uploads_;
    entry.version = mesh->version;
    entry.uploaded = true;
    return &entry.gpu;
}

// The mesh of this version once its preparation beside the frames is done. The thread reads the
// mesh itself, kept alive by its pointer: the game's meshes are shared as const, and copying a
// city's blocks first would cost the frame a good part of what is saved.
std::optional<GlMeshCache::Prepared> GlMeshCache::PreparedAside(Entry& entry, const MeshPtr& mesh,
                                                                bool textured) {
    if (entry.preparing.valid() && entry.preparingVersion != mesh->version &&
        entry.preparing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        entry.preparing = {};  // of a version since replaced
    }
    if (!entry.preparing.valid()) {
        try {
            // A thread of its own, never BesideTheFrames' deferral: a deferred result is never
            // ready until asked for, and the mesh would never be drawn.
            entry.preparing = std::async(std::launch::async,
                                         [mesh, textured] { return Prepare(*mesh, textured); });
            entry.preparingVersion = mesh->version;
        } catch (const std::exception&) {
            return Prepare(*mesh, textured);  // no thread to be had: at once, as without
        }
    }
    if (entry.preparingVersion != mesh->version ||
        entry.preparing.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return std::nullopt;
    }
    try {
        return entry.preparing.get();
    } catch (const std::exception&) {
        return Prepare(*mesh, textured);
    }
}

void GlMeshCache::Purge() {
    for (Entries* entries : {&untextured_, &textured_}) {
        for (auto it = entries->begin(); it != entries->end();) {
            if (it->second.mesh.expired()) {
                Free(it->second.gpu);
                it = entries->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace Platform::Gl
