/*
 * Rebuilds a triangle mesh so that equal corners become one vertex. Each triangle's corners are
 * gathered from the mesh's arrays, lose their normals if the face is flat, and are then looked up
 * in a hash map that appends a vertex only for a new key. The normals must go before the lookup,
 * as they are part of the key and would keep the corners of neighbouring faces apart.
 */
#include "platform/gl/SharedCorners.h"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/FloatBits.h"
#include "platform/gl/WordsHash.h"

namespace Platform::Gl {

namespace {

// What makes two corners one: position, normal, uv and colour, bit for bit.
using CornerKey = std::array<std::uint32_t, 12>;

struct Corner {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    ColorRgba color;

    // A field added to Corner must join the key too, or corners that differ in it would be merged.
    CornerKey Key() const {
        return {FloatBits(position.x), FloatBits(position.y), FloatBits(position.z),
                FloatBits(normal.x),   FloatBits(normal.y),   FloatBits(normal.z),
                FloatBits(uv.x),       FloatBits(uv.y),       FloatBits(color.r),
                FloatBits(color.g),    FloatBits(color.b),    FloatBits(color.a)};
    }
};

// The index must be valid for the positions, which are not checked; a missing normal, uv or colour
// gets a fixed stand-by.
Corner CornerOf(const Mesh& mesh, std::uint32_t index, bool keepUvs) {
    return {mesh.positions[index],
            index < mesh.normals.size() ? mesh.normals[index] : Vec3{0, 1, 0},
            keepUvs && index < mesh.uvs.size() ? mesh.uvs[index] : Vec2{},
            index < mesh.colors.size() ? mesh.colors[index] : ColorRgba::White()};
}

// A face whose corners all carry the face's own normal is flat: the shader can find its
// normal alone. A face too small to have a normal draws nothing either way.
bool IsFlatFace(const std::array<Corner, 3>& corners) {
    // The cosine of about 0.8 degrees: normals closer to the face's than that count as its own.
    constexpr float SameDirection = 0.9999f;
    const Vec3 across =
        Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
    const float length = Length(across);
    if (length <= 0.0f) {
        return true;
    }
    const Vec3 face = across * (1.0f / length);
    for (const Corner& corner : corners) {
        // Scaling the limit by the normal's length spares a division and lets normals of other
        // lengths through the same test. A zero normal gives 0 < 0, so it counts as flat.
        if (Dot(corner.normal, face) < SameDirection * Length(corner.normal)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Mesh WithSharedCorners(const Mesh& mesh, bool keepUvs) {
    Mesh shared;
    shared.name = mesh.name;
    shared.version = mesh.version;
    shared.indices.reserve(mesh.indices.size());
    std::unordered_map<CornerKey, std::uint32_t, WordsHash> known;
    known.reserve(mesh.indices.size());
    const auto add = [&](const Corner& corner) {
        // The index offered is the one the next vertex would get. If the key is known, it is
        // ignored and the earlier index is used: a box in one colour without uvs keeps 36 indices
        // but only 8 vertices.
        const auto [found, isNew] =
            known.try_emplace(corner.Key(), static_cast<std::uint32_t>(shared.positions.size()));
        if (isNew) {
            shared.positions.push_back(corner.position);
            shared.normals.push_back(corner.normal);
            shared.uvs.push_back(corner.uv);
            if (mesh.HasColors()) {
                shared.colors.push_back(corner.color);
            }
        }
        shared.indices.push_back(found->second);
    };
    // One or two indices left over at the end are dropped. Adding to i, not subtracting from the
    // unsigned size, keeps an empty list from wrapping round.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<Corner, 3> corners{CornerOf(mesh, mesh.indices[i], keepUvs),
                                      CornerOf(mesh, mesh.indices[i + 1], keepUvs),
                                      CornerOf(mesh, mesh.indices[i + 2], keepUvs)};
        if (IsFlatFace(corners)) {
            for (Corner& corner : corners) {
                corner.normal = {};
            }
        }
        for (const Corner& corner : corners) {
            add(corner);
        }
    }
    return shared;
}

}  // namespace Platform::Gl
