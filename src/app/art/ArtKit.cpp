/*
 * Supplies the parts that models built in code are made of: colour helpers, shared materials,
 * placement transforms and mesh makers. The makers return meshes that can still be cut, moved or
 * joined; Freeze then turns one into a constant, shared mesh fit for AddRenderer. A detail
 * setting, changed through DetailScope, thins out round shapes as they are built, so it must be in
 * force when the maker runs and has no effect on a finished mesh.
 */
#include "app/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/Engine.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// One per thread, so building coarse models on one thread does not coarsen those being built on
// another.
thread_local Detail partDetail = Detail::Close;

// Far away, two cuts in three around, one in two round a thin shape. The rings up a ball stay:
// hair and domes are cut from balls by height, and their edges must stay where they were.
int CutsAround(int segments, bool thin = false) {
    if (partDetail == Detail::Close) {
        return segments;
    }
    // Adding 2 rounds the two thirds up: 8 cuts become 6, or 4 round a thin shape.
    const int far = thin ? segments / 2 : (segments * 2 + 2) / 3;
    // At least 4 cuts remain, yet never more than were asked for, so 3 stays 3.
    return std::min(segments, std::max(4, far));
}

}  // namespace

// Remembers the setting it replaces, so scopes can nest; they must end in reverse order, on the
// thread that opened them.
DetailScope::DetailScope(Detail detail) : before_(partDetail) {
    partDetail = detail;
}
DetailScope::~DetailScope() {
    partDetail = before_;
}

ColorRgba Shade(ColorRgba color, float factor) {
    if (factor <= 1.0f) {
        return {color.r * factor, color.g * factor, color.b * factor, color.a};
    }
    const float towardsWhite = std::min(factor - 1.0f, 1.0f);
    return {color.r + (1.0f - color.r) * towardsWhite, color.g + (1.0f - color.g) * towardsWhite,
            color.b + (1.0f - color.b) * towardsWhite, color.a};
}

ColorRgba WithAlpha(ColorRgba color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// The result is constant because many renderers may hold the same mesh; make every change before
// calling this.
MeshPtr Freeze(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh.Faceted()));
}

// Created on the first call and shared by all callers, so a change to it would show on every
// object that uses it.
const MaterialPtr& PaintedMaterial() {
    static const MaterialPtr material = std::make_shared<Material>("Painted");
    return material;
}

const MaterialPtr& GlowMaterial() {
    static const MaterialPtr material = [] {
        auto glow = std::make_shared<Material>("Glow");
        glow->SetUnlit(true);
        return glow;
    }();
    return material;
}

SceneObject& AddChild(SceneObject& parent, std::string name, Vec3 localPosition, Vec3 localEuler) {
    SceneObject& child = parent.GetEngine().CreateObject(std::move(name), &parent);
    child.SetLocalPosition(localPosition);
    child.SetLocalEulerAngles(localEuler);
    return child;
}

MeshRenderer& AddRenderer(SceneObject& object, MeshPtr mesh, MaterialPtr material) {
    auto& renderer = object.AddBehaviour<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(material));
    return renderer;
}

// The scale applies first, then the turn, then the move, so the scale follows the shape's own
// axes.
Matrix4 Place(Vec3 position, Vec3 euler, Vec3 scale) {
    return Matrix4::TRS(position, Quat::Euler(euler), scale);
}

// Gives the turn that carries the y axis onto `direction`. The cross product is the axis to turn
// about; its length is the sine and the dot product the cosine, which atan2 joins into an angle
// that stays accurate near 0 and 180 degrees. For (1, 0, 0) that is 90 degrees about -z.
Quat TurnUpTo(Vec3 direction) {
    const Vec3 up{0, 1, 0};
    direction = Normalized(direction);
    const Vec3 axis = Cross(up, direction);
    const float axisLength = Length(axis);
    if (axisLength > 1e-6f) {
        const float angle = std::atan2(axisLength, Dot(up, direction)) * RadToDeg;
        return Quat::AngleAxis(angle, axis / axisLength);
    }
    // Along the y axis the cross product vanishes and names no axis: straight down takes a half
    // turn about x, straight up needs none.
    return Dot(up, direction) < 0.0f ? Quat::AngleAxis(180.0f, {1, 0, 0}) : Quat::Identity();
}

// Makes a cylinder of the right length upright at the origin, then turns it and moves it to the
// midpoint of the two ends. `thickness` is the diameter. The segments are not thinned here for a
// far view.
Mesh Beam(Vec3 from, Vec3 to, float thickness, int segments) {
    const float length = Distance(from, to);
    Mesh beam = Mesh::Cylinder(thickness * 0.5f, length, segments);
    beam.Transform(Matrix4::TRS((from + to) * 0.5f, TurnUpTo(to - from), Vec3::One()));
    return beam;
}

namespace {

// Adds three vertices of its own for every triangle, sharing none, so that each face keeps one
// flat normal and one colour. The order of the corners sets which way the normal points.
void AddFace(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, ColorRgba color) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const Vec3 normal = Normalized(Cross(b - a, c - a));
    for (const Vec3& corner : {a, b, c}) {
        mesh.positions.push_back(corner);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back({});
        mesh.colors.push_back(color);
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
}

Vec3 OnRing(const Ring& ring, float angle) {
    return {ring.radius * std::cos(angle), ring.height, ring.radius * std::sin(angle)};
}

}  // namespace

// Sweeps an outline of rings round the y axis, joining each pair of neighbours by a band of
// two-triangle panels. List the rings from the bottom up, as the corner order makes the faces
// point outwards only then. `paint` is asked once per panel, with the share of the way round (0 to
// 1), the band's middle height and the band's index, so a panel has a single colour.
Mesh Turned(const std::vector<Ring>& rings, int segments, const TurnedPaint& paint, bool capBottom,
            bool capTop) {
    Mesh mesh;
    // Afar, a thin turned shape (a bat in a hand is a few pixels across) is cut round in half
    // the places. Its outline and its paint's bands up along it stay.
    constexpr float Thin = 0.2f;
    const bool thin = std::all_of(rings.begin(), rings.end(),
                                  [](const Ring& ring) { return ring.radius < Thin; });
    // Three is the fewest sides that still enclose a volume.
    segments = std::max(3, CutsAround(segments, thin));
    const float step = 2.0f * Pi / static_cast<float>(segments);
    // Written as k + 1 < size because size - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& low = rings[k];
        const Ring& high = rings[k + 1];
        for (int j = 0; j < segments; ++j) {
            const float a0 = step * static_cast<float>(j);
            const float a1 = a0 + step;
            const ColorRgba color = paint((static_cast<float>(j) + 0.5f) / segments,
                                          (low.height + high.height) * 0.5f, static_cast<int>(k));
            const Vec3 p00 = OnRing(low, a0);
            const Vec3 p01 = OnRing(low, a1);
            const Vec3 p10 = OnRing(high, a0);
            const Vec3 p11 = OnRing(high, a1);
            // On a ring of radius 0 both corners fall on one point, so the triangle with its edge
            // there has no area and no normal; leaving it out lets the shape end in a clean tip.
            if (low.radius > 0.0f) {
                AddFace(mesh, p00, p10, p01, color);
            }
            if (high.radius > 0.0f) {
                AddFace(mesh, p01, p10, p11, color);
            }
        }
    }
    // The caps read the first and last ring, which an empty list does not have.
    if (rings.empty()) {
        return mesh;
    }
    // Closes an end with a fan of triangles round its centre, coloured as part of the nearest
    // band: with 4 rings there are bands 0 to 2, and the top cap takes 2. An end of radius 0 is
    // already closed.
    const auto cap = [&](const Ring& ring, bool facingUp, int band) {
        if (ring.radius <= 0.0f) {
            return;
        }
        const Vec3 centre{0, ring.height, 0};
        for (int j = 0; j < segments; ++j) {
            const float a0 = step * static_cast<float>(j);
            const ColorRgba color =
                paint((static_cast<float>(j) + 0.5f) / segments, ring.height, band);
            if (facingUp) {
                AddFace(mesh, centre, OnRing(ring, a0 + step), OnRing(ring, a0), color);
            } else {
                AddFace(mesh, centre, OnRing(ring, a0), OnRing(ring, a0 + step), color);
            }
        }
    };
    if (capBottom) {
        cap(rings.front(), false, 0);
    }
    if (capTop) {
        cap(rings.back(), true, static_cast<int>(rings.size()) - 2);
    }
    mesh.Touch();
    return mesh;
}

Mesh Turned(const std::vector<Ring>& rings, int segments, ColorRgba color, bool capBottom,
            bool capTop) {
    return Turned(
        rings, segments, [color](float, float, int) { return color; }, capBottom, capTop);
}

// Keeps or drops whole triangles by their middle point and cuts none, so the new edge follows the
// faces already there. Only the indices shrink; vertices no longer used stay in the mesh.
Mesh KeepWhere(Mesh mesh, const std::function<bool(Vec3)>& keep) {
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 middle = (mesh.positions[mesh.indices[i]] + mesh.positions[mesh.indices[i + 1]] +
                             mesh.positions[mesh.indices[i + 2]]) /
                            3.0f;
        if (keep(middle)) {
            kept.insert(kept.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                        mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
    }
    mesh.indices = std::move(kept);
    mesh.Touch();
    return mesh;
}

// A triangle with corners at heights 0, 0 and 3 has its middle at 1, so a limit of 0.5 keeps it
// whole, although two corners lie below. A middle exactly at the limit is dropped.
Mesh KeepAbove(Mesh mesh, float height) {
    return KeepWhere(std::move(mesh), [height](Vec3 middle) { return middle.y > height; });
}

Mesh Star(float outerRadius, float innerRadius, float depth, ColorRgba color) {
    Mesh star;
    const float front = -depth * 0.5f;
    const float back = depth * 0.5f;
    const auto corner = [&](int i, float z) {
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        // Corners are 36 degrees apart, starting at 90, so corner 0 is an outer point facing
        // straight up and corner 1 an inner one at 126 degrees.
        const float angle = Pi * 0.5f + Pi * static_cast<float>(i) / 5.0f;
        return Vec3{radius * std::cos(angle), radius * std::sin(angle), z};
    };
    // Each step adds a front and a back triangle and the two that form the side between them; the
    // remainder joins corner 9 back to corner 0.
    for (int i = 0; i < 10; ++i) {
        const int next = (i + 1) % 10;
        AddFace(star, {0, 0, front}, corner(next, front), corner(i, front), color);
        AddFace(star, {0, 0, back}, corner(i, back), corner(next, back), color);
        AddFace(star, corner(i, front), corner(next, front), corner(i, back), color);
        AddFace(star, corner(next, front), corner(next, back), corner(i, back), color);
    }
    star.Touch();
    return star;
}

Mesh Picture(float width, float height) {
    Mesh picture = Mesh::Quad(width, height);
    // Textures are stored from their top row down, which the backends sample at v = 0.
    for (Vec2& uv : picture.uvs) {
        uv.y = 1.0f - uv.y;
    }
    return picture;
}

Mesh Ball(float radius, ColorRgba color, int segments, int rings) {
    // Seen from afar, eyes, noses, ears and hands span a few pixels: a few faces round them, and
    // a glint in an eye less than a pixel across is a few faces more.
    constexpr float SmallBall = 0.45f;
    constexpr int SmallBallCutsAround = 5;
    constexpr int SmallBallRings = 3;
    constexpr float TinyBall = 0.12f;
    constexpr int TinyBallCutsAround = 4;
    constexpr int TinyBallRings = 2;
    // The limits only lower what the caller asked for. Larger balls keep all their rings and lose
    // cuts alone: 12 cuts and 8 rings become 8 and 8.
    if (partDetail == Detail::Far && radius < SmallBall) {
        const bool tiny = radius < TinyBall;
        segments = std::min(segments, tiny ? TinyBallCutsAround : SmallBallCutsAround);
        rings = std::min(rings, tiny ? TinyBallRings : SmallBallRings);
    }
    Mesh ball = Mesh::Sphere(radius, CutsAround(segments), rings);
    ball.Paint(color);
    return ball;
}

// Takes no colour, unlike Ball and Block, so painting is left to the caller.
Mesh Limb(float length, float startRadius, float endRadius, int segments) {
    // Afar, a limb's rounded ends span a pixel or two.
    constexpr int CloseArcSteps = 3;
    constexpr int FarArcSteps = 2;
    return Mesh::Limb(length, startRadius, endRadius, CutsAround(segments),
                      partDetail == Detail::Close ? CloseArcSteps : FarArcSteps);
}

Mesh Block(Vec3 size, ColorRgba color) {
    Mesh block = Mesh::Box(size);
    block.Paint(color);
    return block;
}

}  // namespace Crashyard::Art
