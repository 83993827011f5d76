#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/InputState.h"
#include "platform/Math.h"
#include "platform/Matrix4.h"

namespace Platform {

struct MeshBounds {
    Vec3 min{};
    Vec3 max{};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
};

// Geometry made by code: the game's characters, bats, balls and buildings are low-poly shapes
// put together at start-up. Every vertex has a position, a normal and a texture coordinate;
// per-vertex colours are optional (empty when the mesh has none). Triangles wind so that
// Cross(b - a, c - a) points out of the surface, which is clockwise when seen from outside in
// this Y-up, Z-forward world. Backends upload a mesh once and watch `version` for changes.
//
// Shapes are built around the origin, then painted and put together:
//   Mesh arm = Mesh::Limb(1.2f, 0.25f, 0.2f).Paint(skin);
//   Mesh body = Mesh::Box({1.2f, 1.6f, 0.6f}).Paint(shirt);
//   body.Append(Mesh::Sphere(0.5f).Paint(skin), Matrix4::Translation({0, 1.3f, 0}));
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<ColorRgba> colors;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::uint64_t version = 0;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool HasColors() const { return !colors.empty(); }
    MeshBounds Bounds() const;

    // A box of the given size, centred on the origin.
    static Mesh Box(Vec3 size);
    // A sphere centred on the origin, `segments` around and `rings` from pole to pole.
    static Mesh Sphere(float radius, int segments = 12, int rings = 8);
    // An upright cylinder centred on the origin, closed at both ends.
    static Mesh Cylinder(float radius, float height, int segments = 12);
    // A cone standing on the origin with its tip at (0, height, 0), closed at the base.
    static Mesh Cone(float radius, float height, int segments = 12);
    // An arm, leg or finger hanging from a joint at the origin down to (0, -length, 0): a
    // tapered tube with rounded ends, so the part turns about its joint like a shoulder.
    // Each rounded end is a quarter circle cut `arcSteps` times.
    static Mesh Limb(float length, float startRadius, float endRadius, int segments = 8,
                     int arcSteps = 3);
    // A flat rectangle in the ground plane facing up (+Y).
    static Mesh Plane(float width, float depth);
    // A flat rectangle facing a camera that looks along +Z (its normal is −Z); the texture's
    // left edge at −X, its top at +Y.
    static Mesh Quad(float width, float height);

    // Gives every vertex this colour (a mesh without colours gets them).
    Mesh& Paint(ColorRgba color);
    // Moves, turns and scales the vertices (normals follow, also under uneven scale).
    Mesh& Transform(const Matrix4& transform);
    // Adds another mesh's triangles, transformed. A mesh with colours and one without merge
    // with white for the missing ones.
    Mesh& Append(const Mesh& other, const Matrix4& transform = Matrix4::Identity());
    Mesh& Append(const Mesh& other, Vec3 position, Quat rotation = Quat::Identity(),
                 Vec3 scale = Vec3::One());
    // Gives every triangle its own vertices and its face's normal: the hard-edged low-poly look.
    Mesh& Faceted();
    // Marks the mesh changed for the backends.
    void Touch() { ++version; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Platform
