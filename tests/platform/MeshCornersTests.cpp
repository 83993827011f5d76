/*
 * Checks two steps that prepare meshes for drawing: merging vertices that can share a corner, and
 * telling closed surfaces from open ones. The sharing tests compare triangles by position, since
 * merging may renumber the vertices, and then look at the counts and normals left over. The closed
 * surface tests run a table of solids and spoiled solids through IsClosedSurface, then part a
 * mixed mesh and use the same function to judge both halves.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/Mesh.h"
#include "platform/gl/ClosedSurface.h"
#include "platform/gl/SharedCorners.h"

using Platform::Mesh;
using Platform::Vec3;
using Platform::Gl::IsClosedSurface;
using Platform::Gl::PartSolidsFromSheets;
using Platform::Gl::WithSharedCorners;

namespace {

// Painted so that the sharing test can check that colours shrink along with the corners.
Mesh FacetedBox() {
    Mesh box = Mesh::Box({1, 2, 3}).Paint({1, 0, 0, 1});
    return std::move(box.Faceted());
}

// Every triangle where it was, wound as it was.
void ExpectSameTriangles(const Mesh& original, const Mesh& shared) {
    // An ASSERT in a helper leaves only the helper, not the test that called it. Here it keeps the
    // loop from reading past the shorter index list.
    ASSERT_EQ(original.indices.size(), shared.indices.size());
    for (std::size_t i = 0; i < original.indices.size(); ++i) {
        // Positions are looked up through each mesh's own indices, because the same corner may
        // have a different number in the two.
        const Vec3 a = original.positions[original.indices[i]];
        const Vec3 b = shared.positions[shared.indices[i]];
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
}

TEST(SharedCorners, AFacetedBoxDrawnUntexturedSharesItsEightCornersWithoutNormals) {
    const Mesh box = FacetedBox();
    const Mesh shared = WithSharedCorners(box, false);
    ExpectSameTriangles(box, shared);
    EXPECT_EQ(shared.VertexCount(), 8u);
    ASSERT_EQ(shared.colors.size(), 8u);
    for (const Vec3 normal : shared.normals) {
        // The dot product of a vector with itself is its squared length, so zero means that all
        // three components are zero.
        EXPECT_EQ(Platform::Dot(normal, normal), 0.0f);  // the shader finds the face's own
    }
    // Textured, faces whose texture places part at a corner keep corners of their own there.
    const std::size_t textured = WithSharedCorners(box, true).VertexCount();
    EXPECT_GT(textured, 8u);
    // Six faces with four corners each make 24, the count when no two faces share anything.
    EXPECT_LE(textured, 24u);
}

TEST(SharedCorners, ASmoothSphereKeepsItsNormals) {
    const Mesh sphere = Mesh::Sphere(1.0f);
    const Mesh shared = WithSharedCorners(sphere, true);
    ExpectSameTriangles(sphere, shared);
    EXPECT_LE(shared.VertexCount(), sphere.VertexCount());
    for (std::size_t i = 0; i < shared.VertexCount(); ++i) {
        // On a sphere of radius 1 about the origin the outward normal equals the position, so
        // their dot product is 1.
        EXPECT_NEAR(Platform::Dot(shared.normals[i], shared.positions[i]), 1.0f, 1e-4f);
    }
}

// Takes its mesh by value, so the caller's stays whole. It needs at least one triangle, or the
// unsigned size would wrap.
Mesh WithoutLastTriangle(Mesh mesh) {
    mesh.indices.resize(mesh.indices.size() - 3);
    return mesh;
}

Mesh WithLastTriangleTurned(Mesh mesh) {
    // Swapping two corners turns {a, b, c} into {a, c, b}: the same triangle facing the other way,
    // so its edges no longer run opposite to those of its neighbours.
    std::swap(mesh.indices[mesh.indices.size() - 1], mesh.indices[mesh.indices.size() - 2]);
    return mesh;
}

Mesh TwoApartBoxes() {
    Mesh boxes = Mesh::Box({1, 1, 1});
    boxes.Append(Mesh::Box({1, 2, 1}), Vec3{3, 0, 0});
    return boxes;
}

struct SurfaceCase {
    std::string name;
    Mesh mesh;
    bool closed;
};

TEST(ClosedSurface, SolidsAreClosedAndSheetsOrHolesOrTurnedFacesAreNot) {
    // The spoiled boxes differ from a closed one by a single triangle, and a mesh with no
    // triangles counts as not closed.
    const std::vector<SurfaceCase> cases = {
        {"box", Mesh::Box({1, 2, 3}), true},
        {"faceted box", FacetedBox(), true},
        {"two boxes", TwoApartBoxes(), true},
        {"sphere, closing on itself at its seam", Mesh::Sphere(0.3f, 7, 5), true},
        {"cylinder", Mesh::Cylinder(0.6f, 4.0f, 6), true},
        {"cone", Mesh::Cone(1.0f, 2.0f), true},
        {"limb", Mesh::Limb(1.2f, 0.25f, 0.2f), true},
        {"plane", Mesh::Plane(4, 4), false},
        {"quad", Mesh::Quad(1, 1), false},
        {"box with a hole", WithoutLastTriangle(Mesh::Box({1, 1, 1})), false},
        {"box with a face turned in", WithLastTriangleTurned(Mesh::Box({1, 1, 1})), false},
        {"nothing", Mesh{}, false},
    };
    for (const SurfaceCase& c : cases) {
        EXPECT_EQ(IsClosedSurface(c.mesh), c.closed) << c.name;
    }
}

TEST(ClosedSurface, SolidsArePartedFromTheOpenSheetsBesideThem) {
    // A head with a cap of hair over it: a ball, a box for a nose, and a plane on top.
    Mesh head = Mesh::Sphere(1.0f, 8, 6).Paint({1, 0.8f, 0.6f, 1});
    // The plane is the one open part. Its height of 1.1 and its red of 0.3 belong to no other
    // part, so the checks below can recognise it.
    head.Append(Mesh::Plane(2, 2).Paint({0.3f, 0.2f, 0.1f, 1}), Vec3{0, 1.1f, 0});
    head.Append(Mesh::Box({0.2f, 0.2f, 0.2f}).Paint({1, 0.7f, 0.5f, 1}), Vec3{0, 0, -1});
    const Mesh plane = Mesh::Plane(2, 2);
    const auto parts = PartSolidsFromSheets(head);
    EXPECT_EQ(parts.sheets.TriangleCount(), plane.TriangleCount());
    EXPECT_EQ(parts.sheets.VertexCount(), plane.VertexCount());
    // Whatever is not the plane has to be on the solid side, so no triangle is dropped or kept on
    // both sides.
    EXPECT_EQ(parts.solids.TriangleCount(), head.TriangleCount() - plane.TriangleCount());
    EXPECT_TRUE(IsClosedSurface(parts.solids));
    EXPECT_FALSE(IsClosedSurface(parts.sheets));
    ASSERT_EQ(parts.sheets.colors.size(), parts.sheets.VertexCount());
    EXPECT_EQ(parts.sheets.colors.front().r, 0.3f);
    for (const Vec3 corner : parts.sheets.positions) {
        EXPECT_EQ(corner.y, 1.1f);
    }
    // A mesh of solids alone, or of sheets alone, stays whole on its side.
    EXPECT_EQ(PartSolidsFromSheets(TwoApartBoxes()).solids.TriangleCount(),
              TwoApartBoxes().TriangleCount());
    EXPECT_EQ(PartSolidsFromSheets(plane).solids.TriangleCount(), 0u);
}

}  // namespace
