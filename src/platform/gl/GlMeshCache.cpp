#include "platform/gl/GlMeshCache.h"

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

// The parts' vertices one after another into the mesh's vertex buffer, bound to its array.
void GlMeshCache::UploadVertices(GlMesh& gpu, const std::vector<const Mesh*>& parts) {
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
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
}

void GlMeshCache::Upload(GlMesh& gpu, const Mesh& mesh) {
    if (gpu.vertexArray == 0) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const std::size_t count = mesh.positions.size();
    gpu.clusters.clear();
    std::vector<std::uint32_t> indices;
    if (count > ClusteredMeshVertices) {
        UploadVertices(gpu, {&mesh});
        indices = ClusteredIndices(mesh, gpu.clusters);
        gpu.solidIndexCount = IsClosedSurface(mesh) ? static_cast<GLsizei>(indices.size()) : 0;
        gpu.corners = {};
        gpu.sheetCorners = {};
    } else {
        // The solids' faces first, so the GPU may drop those turned away with the sheets' kept.
        SolidsAndSheets parts = PartSolidsFromSheets(mesh);
        UploadVertices(gpu, {&parts.solids, &parts.sheets});
        indices = parts.solids.indices;
        const auto sheetsStart = static_cast<std::uint32_t>(parts.solids.positions.size());
        for (const std::uint32_t index : parts.sheets.indices) {
            indices.push_back(sheetsStart + index);
        }
        gpu.solidIndexCount = static_cast<GLsizei>(parts.solids.indices.size());
        gpu.corners = std::move(parts.solids);
        gpu.sheetCorners = std::move(parts.sheets);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    DescribeVertices();
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    gpu.hasColors = mesh.HasColors();
    gpu.vertexCount = count;
    gpu.bounds = mesh.Bounds();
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
    }
    if (!entry.uploaded || entry.version != mesh->version) {
        Upload(entry.gpu, WithSharedCorners(*mesh, textured));
        entry.gpu.upload = ++uploads_;
        entry.version = mesh->version;
        entry.uploaded = true;
    }
    return &entry.gpu;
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
