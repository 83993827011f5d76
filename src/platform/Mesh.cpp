#include "platform/Mesh.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Platform {

namespace {

// One ring of a shape turned about the vertical axis: its radius, height and outward normal in
// the (radius, height) plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadius;
    float normalY;
};

void AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A rectangle around `center` spanned by the half-extents `right` and `up`; it faces
// Cross(up, right), the side from which `right` points right and `up` points up.
void AddQuad(Mesh& mesh, Vec3 center, Vec3 right, Vec3 up) {
    const Vec3 normal = Normalized(Cross(up, right));
    const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
    AddVertex(mesh, center - right - up, normal, {0, 0});
    AddVertex(mesh, center - right + up, normal, {0, 1});
    AddVertex(mesh, center + right + up, normal, {1, 1});
    AddVertex(mesh, center + right - up, normal, {1, 0});
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

Vec3 AroundAxis(float radius, float y, float angle) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void AddCap(Mesh& mesh, float radius, float y, int segments, bool facingUp) {
    const Vec3 normal{0, facingUp ? 1.0f : -1.0f, 0};
    const auto center = static_cast<std::uint32_t>(mesh.VertexCount());
    AddVertex(mesh, {0, y, 0}, normal, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float angle = 2.0f * Pi * static_cast<float>(j) / static_cast<float>(segments);
        AddVertex(mesh, AroundAxis(radius, y, angle), normal,
                  {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int j = 0; j < segments; ++j) {
        const auto here = center + 1 + static_cast<std::uint32_t>(j);
        if (facingUp) {
            AddTriangle(mesh, center, here + 1, here);
        } else {
            AddTriangle(mesh, center, here, here + 1);
        }
    }
}

// Turns a profile, listed from the top down, about the vertical axis.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments, bool capTop, bool capBottom) {
    Mesh mesh;
    segments = std::max(3, segments);
    const auto ringSize = static_cast<std::uint32_t>(segments + 1);  // the seam is doubled for uv
    const auto rings = profile.size();
    for (std::size_t k = 0; k < rings; ++k) {
        const ProfilePoint& point = profile[k];
        const float v =
            rings > 1 ? 1.0f - static_cast<float>(k) / static_cast<float>(rings - 1) : 0.0f;
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(segments);
            const float angle = 2.0f * Pi * u;
            AddVertex(mesh, AroundAxis(point.radius, point.y, angle),
                      Normalized(AroundAxis(point.normalRadius, point.normalY, angle)), {u, v});
        }
    }
    for (std::size_t k = 0; k + 1 < rings; ++k) {
        const auto upper = static_cast<std::uint32_t>(k) * ringSize;
        const auto lower = upper + ringSize;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
            // Skip the triangle that would have no area where a ring shrinks to a pole.
            if (profile[k + 1].radius > 0.0f) {
                AddTriangle(mesh, upper + j, lower + j + 1, lower + j);
            }
            if (profile[k].radius > 0.0f) {
                AddTriangle(mesh, upper + j, upper + j + 1, lower + j + 1);
            }
        }
    }
    if (capTop && profile.front().radius > 0.0f) {
        AddCap(mesh, profile.front().radius, profile.front().y, segments, true);
    }
    if (capBottom && profile.back().radius > 0.0f) {
        AddCap(mesh, profile.back().radius, profile.back().y, segments, false);
    }
    return mesh;
}

// Points of a circular arc in the profile plane, from `fromAngle` to `toAngle` measured from
// straight up, around (0, centerY).
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centerY, float fromAngle,
            float toAngle, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float angle =
            fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        profile.push_back({radius * s, centerY + radius * c, s, c});
    }
}

// Moves the points and turns the normals by the transform (normals by its inverse transpose, so
// they stay square to a surface under uneven scale); whether it mirrors.
bool Place(const Matrix4& transform, std::span<Vec3> points, std::span<Vec3> normals) {
    const Matrix4 normalMatrix = transform.Inverse().Transposed();
    for (Vec3& p : points) {
        p = transform.MultiplyPoint(p);
    }
    for (Vec3& n : normals) {
        n = Normalized(normalMatrix.MultiplyVector(n));
    }
    const Vec3 x = transform.MultiplyVector({1, 0, 0});
    const Vec3 y = transform.MultiplyVector({0, 1, 0});
    const Vec3 z = transform.MultiplyVector({0, 0, 1});
    return Dot(Cross(x, y), z) < 0.0f;
}

// A mirroring transform (a right arm made from a left one) turns the triangles inside out; this
// turns them back.
void TurnInsideOut(std::span<std::uint32_t> indices) {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::swap(indices[i + 1], indices[i + 2]);
    }
}

// Exactly `count` of `from`, the missing ones as `filler`, after what `to` holds.
template <typename T>
void AppendPadded(std::vector<T>& to, const std::vector<T>& from, std::size_t count, T filler) {
    const std::size_t taken = std::min(from.size(), count);
    to.insert(to.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(taken));
    to.insert(to.end(), count - taken, filler);
}

}  // namespace

MeshBounds Mesh::Bounds() const {
    if (positions.empty()) {
        return {};
    }
    MeshBounds bounds{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y),
                      std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y),
                      std::max(bounds.max.z, p.z)};
    }
    return bounds;
}

Mesh Mesh::Box(Vec3 size) {
    Mesh mesh;
    const Vec3 h = size * 0.5f;
    AddQuad(mesh, {h.x, 0, 0}, {0, 0, h.z}, {0, h.y, 0});    // +X
    AddQuad(mesh, {-h.x, 0, 0}, {0, 0, -h.z}, {0, h.y, 0});  // −X
    AddQuad(mesh, {0, h.y, 0}, {h.x, 0, 0}, {0, 0, h.z});    // +Y
    AddQuad(mesh, {0, -h.y, 0}, {h.x, 0, 0}, {0, 0, -h.z});  // −Y
    AddQuad(mesh, {0, 0, h.z}, {-h.x, 0, 0}, {0, h.y, 0});   // +Z, the back
    AddQuad(mesh, {0, 0, -h.z}, {h.x, 0, 0}, {0, h.y, 0});   // −Z, the front
    return mesh;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, 0.0f, 0.0f, Pi, std::max(2, rings));
    return Lathe(profile, segments, false, false);
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    const float top = height * 0.5f;
    return Lathe({{radius, top, 1, 0}, {radius, -top, 1, 0}}, segments, true, true);
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    return Lathe({{0, height, height, radius}, {radius, 0, height, radius}}, segments, false, true);
}

Mesh Mesh::Limb(float length, float startRadius, float endRadius, int segments, int arcSteps) {
    arcSteps = std::max(1, arcSteps);
    std::vector<ProfilePoint> profile;
    AddArc(profile, startRadius, 0.0f, 0.0f, Pi * 0.5f, arcSteps);
    AddArc(profile, endRadius, -length, Pi * 0.5f, Pi, arcSteps);
    return Lathe(profile, segments, false, false);
}

Mesh Mesh::Plane(float width, float depth) {
    Mesh mesh;
    AddQuad(mesh, {}, {width * 0.5f, 0, 0}, {0, 0, depth * 0.5f});
    return mesh;
}

Mesh Mesh::Quad(float width, float height) {
    Mesh mesh;
    AddQuad(mesh, {}, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0});
    return mesh;
}

Mesh& Mesh::Paint(ColorRgba color) {
    colors.assign(positions.size(), color);
    Touch();
    return *this;
}

Mesh& Mesh::Transform(const Matrix4& transform) {
    if (Place(transform, positions, normals)) {
        TurnInsideOut(indices);
    }
    Touch();
    return *this;
}

// The other mesh's vertices go straight into this one's lists and are placed there: no copy of
// it is made first (a city is thousands of appended shapes).
Mesh& Mesh::Append(const Mesh& other, const Matrix4& transform) {
    if (&other == this) {
        // Its lists would grow under the reading of them.
        const Mesh copy = other;  // NOLINT(performance-unnecessary-copy-initialization)
        return Append(copy, transform);
    }
    const std::size_t count = other.positions.size();
    const auto offset = static_cast<std::uint32_t>(positions.size());
    if (HasColors() && !other.HasColors()) {
        colors.insert(colors.end(), count, ColorRgba::White());
    } else {
        if (!HasColors() && other.HasColors()) {
            colors.assign(positions.size(), ColorRgba::White());
        }
        colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    }
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    // A mesh filled in by hand may lack normals or uvs; keep every vertex list the same length.
    const std::size_t normalsFrom = normals.size();
    AppendPadded(normals, other.normals, count, Vec3{0, 1, 0});
    AppendPadded(uvs, other.uvs, count, Vec2{});
    const std::size_t indicesFrom = indices.size();
    indices.reserve(indicesFrom + other.indices.size());
    for (const std::uint32_t index : other.indices) {
        indices.push_back(index + offset);
    }
    if (Place(transform, std::span(positions).subspan(offset),
              std::span(normals).subspan(normalsFrom))) {
        TurnInsideOut(std::span(indices).subspan(indicesFrom));
    }
    Touch();
    return *this;
}

Mesh& Mesh::Append(const Mesh& other, Vec3 position, Quat rotation, Vec3 scale) {
    return Append(other, Matrix4::TRS(position, rotation, scale));
}

Mesh& Mesh::Faceted() {
    Mesh flat;
    flat.name = name;
    flat.version = version;
    // Every corner becomes a vertex of its own; sized at once, the arrays keep no spare room,
    // and a figure's meshes live as long as the game.
    const std::size_t corners = indices.size() - indices.size() % 3;
    flat.positions.reserve(corners);
    flat.normals.reserve(corners);
    flat.uvs.reserve(corners);
    flat.indices.reserve(corners);
    if (HasColors()) {
        flat.colors.reserve(corners);
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t corners[3] = {indices[i], indices[i + 1], indices[i + 2]};
        const Vec3 normal = Normalized(Cross(positions[corners[1]] - positions[corners[0]],
                                             positions[corners[2]] - positions[corners[0]]));
        for (const std::uint32_t corner : corners) {
            flat.indices.push_back(static_cast<std::uint32_t>(flat.positions.size()));
            AddVertex(flat, positions[corner], normal, corner < uvs.size() ? uvs[corner] : Vec2{});
            if (HasColors()) {
                flat.colors.push_back(colors[corner]);
            }
        }
    }
    *this = std::move(flat);
    Touch();
    return *this;
}

}  // namespace Platform
