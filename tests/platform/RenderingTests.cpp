/*
 * Checks what drawing needs before any backend is involved: mesh shapes, the matrices that place
 * them, the camera's projection and the queries that collect what is shown. The mesh tests work
 * out a triangle's direction from the order of its corners and compare it with the stored normals
 * and the middle of the shape. The later tests each build a small scene in an Engine of their own
 * and question it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Matrix4.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RenderQueries.h"
#include "platform/Text3D.h"

using Platform::ColorRgba;
using Platform::Engine;
using Platform::Matrix4;
using Platform::Mesh;
using Platform::Quat;
using Platform::SceneObject;
using Platform::Vec3;

namespace {

// The order of the corners sets the direction, so swapping two of them flips it. The result is not
// normalised: its length is twice the triangle's area, which lets the same vector serve as the
// area check.
Vec3 FaceNormal(const Mesh& mesh, std::size_t triangle) {
    const Vec3 a = mesh.positions[mesh.indices[triangle * 3]];
    const Vec3 b = mesh.positions[mesh.indices[triangle * 3 + 1]];
    const Vec3 c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    return Cross(b - a, c - a);
}

// The average of the corners lies inside the triangle, so it can stand for the whole face when
// compared with the shape's middle.
Vec3 Centroid(const Mesh& mesh, std::size_t triangle) {
    Vec3 sum{};
    for (int corner = 0; corner < 3; ++corner) {
        sum += mesh.positions[mesh.indices[triangle * 3 + corner]];
    }
    return sum / 3.0f;
}

// Every triangle of a closed convex shape has area, faces away from the shape's middle and
// agrees with its vertices' normals; a backend that culls back faces shows all of it.
void ExpectClosedAndFacingOutward(const Mesh& mesh, Vec3 middle, const std::string& shape) {
    SCOPED_TRACE(shape);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.VertexCount());
    ASSERT_EQ(mesh.uvs.size(), mesh.VertexCount());
    // The loops below look up positions and normals without bounds checks, so bad indices must
    // stop the helper first. A failed ASSERT leaves only this helper; the calling test goes on to
    // its next shape.
    for (const std::uint32_t index : mesh.indices) {
        ASSERT_LT(index, mesh.VertexCount());
    }
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Vec3 face = FaceNormal(mesh, t);
        ASSERT_GT(Length(face), 1e-7f) << "triangle " << t << " has no area";
        // Seen from a point inside a convex shape, each face lies in the direction it faces, so
        // this product is positive; a triangle wound the wrong way makes it negative.
        EXPECT_GT(Dot(face, Centroid(mesh, t) - middle), 0.0f) << "triangle " << t;
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_GT(Dot(face, mesh.normals[mesh.indices[t * 3 + corner]]), 0.0f)
                << "triangle " << t << " corner " << corner;
        }
    }
}

}  // namespace

// The middle passed in must lie inside the shape. The cone stands on y = 0 and the limb hangs
// below its joint, so neither can use the origin as the others do.
TEST(Mesh, EveryShapeIsClosedAndFacesOutward) {
    ExpectClosedAndFacingOutward(Mesh::Box({2, 3, 4}), {}, "box");
    ExpectClosedAndFacingOutward(Mesh::Sphere(1.5f, 10, 6), {}, "sphere");
    ExpectClosedAndFacingOutward(Mesh::Cylinder(0.5f, 2, 7), {}, "cylinder");
    ExpectClosedAndFacingOutward(Mesh::Cone(1, 2, 5), {0, 0.5f, 0}, "cone");
    ExpectClosedAndFacingOutward(Mesh::Limb(1.2f, 0.3f, 0.2f), {0, -0.6f, 0}, "limb");
    ExpectClosedAndFacingOutward(Mesh::Box({1, 1, 1}).Faceted(), {}, "faceted box");
}

TEST(Mesh, ShapesHaveTheSizeAndPlaceTheyAreAskedFor) {
    // The arguments are full sizes around the origin, so 2, 3 and 4 reach 1, 1.5 and 2 each way.
    const auto box = Mesh::Box({2, 3, 4}).Bounds();
    EXPECT_EQ(box.min, (Vec3{-1, -1.5f, -2}));
    EXPECT_EQ(box.max, (Vec3{1, 1.5f, 2}));
    const auto cone = Mesh::Cone(1, 2).Bounds();
    EXPECT_NEAR(cone.min.y, 0.0f, 1e-6f);
    EXPECT_NEAR(cone.max.y, 2.0f, 1e-6f);
    // A limb hangs from its joint: rounded ends around the joint and the far end.
    const auto limb = Mesh::Limb(1.2f, 0.3f, 0.2f).Bounds();
    // The top is the joint's radius, 0.3; the bottom is the length plus the end's radius, -(1.2 +
    // 0.2) = -1.4.
    EXPECT_NEAR(limb.max.y, 0.3f, 1e-6f);
    EXPECT_NEAR(limb.min.y, -1.4f, 1e-6f);
}

// A flat shape has no inside to face away from, so the closed-shape helper cannot judge it and the
// direction is checked by axis: up for the plane, -Z for the quad.
TEST(Mesh, FlatShapesFaceTheirDocumentedWay) {
    const Mesh plane = Mesh::Plane(2, 2);
    const Mesh quad = Mesh::Quad(2, 1);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_GT(FaceNormal(plane, t).y, 0.0f);
        EXPECT_LT(FaceNormal(quad, t).z, 0.0f);
    }
    EXPECT_EQ(quad.normals.front(), (Vec3{0, 0, -1}));
}

TEST(Mesh, AppendingPlacesTheOtherShapeAndMergesColoursWithWhite) {
    const ColorRgba shirt{0.2f, 0.3f, 0.9f, 1};
    Mesh body = Mesh::Box({1, 1, 1}).Paint(shirt);
    const Mesh head = Mesh::Sphere(0.5f);  // no colours of its own
    body.Append(head, Vec3{0, 2, 0}, Quat::Euler(0, 90, 0), Vec3{2, 2, 2});

    // The box has 24 vertices, four for each of its six faces, because a corner shared by three
    // faces needs three normals.
    ASSERT_EQ(body.VertexCount(), 24u + head.VertexCount());
    ASSERT_EQ(body.colors.size(), body.VertexCount());
    EXPECT_EQ(body.colors.front(), shirt);
    // Colours are kept one per vertex, so once one part is painted the unpainted part has to be
    // filled in.
    EXPECT_EQ(body.colors.back(), ColorRgba::White());
    // The sphere's radius 0.5 is scaled to 1 and its centre moved up to 2, so the top is at 3.
    EXPECT_NEAR(body.Bounds().max.y, 3.0f, 1e-5f);
    // The box takes the first 12 triangles, so the loop sees only the head's; their indices must
    // have been shifted past the box's vertices.
    for (std::size_t t = 12; t < body.TriangleCount(); ++t) {
        EXPECT_GT(Dot(FaceNormal(body, t), Centroid(body, t) - Vec3{0, 2, 0}), 0.0f);
    }
}

TEST(Mesh, AppendingAMeshToItselfDoublesIt) {
    Mesh pair = Mesh::Box({1, 1, 1});
    // Source and target are one object, so its lists grow while they are being copied. Append has
    // to work from the old counts and must not hold on to elements that move when a vector grows.
    pair.Append(pair, Vec3{3, 0, 0});
    ASSERT_EQ(pair.VertexCount(), 48u);
    ASSERT_EQ(pair.TriangleCount(), 24u);
    EXPECT_NEAR(pair.Bounds().max.x, 3.5f, 1e-5f);
    for (std::size_t t = 12; t < pair.TriangleCount(); ++t) {
        EXPECT_GT(Dot(FaceNormal(pair, t), Centroid(pair, t) - Vec3{3, 0, 0}), 0.0f);
    }
}

TEST(Mesh, AMirroredCopyStillFacesOutward) {
    // The right arm is the left one mirrored; a mirror turns triangles inside out unless fixed.
    Mesh arms;
    arms.Append(Mesh::Limb(1, 0.2f, 0.2f), Vec3{3, 0, 0}, Quat::Identity(), Vec3{-1, 1, 1});
    // The limb is 1 long and its joint sits at x = 3, so the middle is half a length below that.
    ExpectClosedAndFacingOutward(arms, {3, -0.5f, 0}, "mirrored limb");
}

TEST(Matrix4, PlacesPointsAsTheSceneTreeDoes) {
    Engine engine;
    SceneObject& stand = engine.CreateObject("Stand");
    stand.SetPosition({5, 0, 2});
    stand.SetEulerAngles({0, 30, 0});
    stand.SetLocalScale({2, 2, 2});
    SceneObject& bat = engine.CreateObject("Bat", &stand);
    bat.SetLocalPosition({0, 1, 0.5f});
    bat.SetLocalEulerAngles({10, 0, 45});

    // The bat hangs under a turned and doubled parent, so the matrix has to combine both
    // transforms in the order TransformPoint does.
    const Matrix4 world = Platform::RenderQueries::ObjectToWorld(bat);
    const Vec3 local{0.3f, -0.7f, 1.1f};
    const Vec3 expected = bat.TransformPoint(local);
    const Vec3 placed = world.MultiplyPoint(local);
    EXPECT_NEAR(Distance(placed, expected), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(world.Inverse().MultiplyPoint(placed), local), 0.0f, 1e-5f);
}

TEST(Camera, WhatItLooksAtLandsInsideTheScreen) {
    Engine engine;
    SceneObject& eye = engine.CreateObject("Camera");
    eye.SetPosition({0, 10, -50});
    eye.SetEulerAngles({0, 90, 0});  // looking along +X
    Platform::Camera& camera = eye.AddBehaviour<Platform::Camera>();

    // The rightmost matrix acts first: the world point goes into the camera's space and then onto
    // the screen.
    const Matrix4 viewProjection = camera.ProjectionMatrix(0.5f) * camera.ViewMatrix();
    const Vec3 ahead = viewProjection.MultiplyPoint({40, 10, -50});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // Up on the world is up on the screen, and the camera's right is the screen's right.
    EXPECT_GT(viewProjection.MultiplyPoint({40, 15, -50}).y, 0.0f);
    // The quarter turn about Y points the camera's right along the world's -Z; taking it from the
    // object avoids writing that sign by hand.
    EXPECT_GT(viewProjection.MultiplyPoint(Vec3{40, 10, -50} + eye.TransformDirection({1, 0, 0})).x,
              0.0f);
}

TEST(RenderQueries, FindWhatIsShownInEveryLoadedSceneAndNothingHidden) {
    Engine engine;
    engine.Scenes().Register(
        "City",
        Platform::SceneRecipe{
            [](Engine& e, Platform::Scene& scene) {
                e.CreateObjectInScene("Block", scene).AddBehaviour<Platform::MeshRenderer>();
            },
            1});
    engine.Scenes().LoadSceneAsync("City");
    // The recipe asks for one load frame, so a single step finishes the scene.
    engine.StepFixed();

    engine.CreateObject("Building").AddBehaviour<Platform::MeshRenderer>();
    SceneObject& hidden = engine.CreateObject("Hidden");
    hidden.AddBehaviour<Platform::MeshRenderer>();
    // An inactive object and a switched-off behaviour are separate ways to hide something, and the
    // query has to respect both.
    hidden.SetActive(false);
    engine.CreateObject("Switched off").AddBehaviour<Platform::MeshRenderer>().SetEnabled(false);
    SceneObject& kept = engine.CreateObject("Kept");
    kept.AddBehaviour<Platform::Text3D>();
    engine.DontDestroyOnLoad(kept);

    std::vector<std::string> names;
    for (const auto* renderer : Platform::RenderQueries::MeshRenderers(engine)) {
        names.push_back(renderer->Object().Name());
    }
    // Building is listed first although Block was made earlier: the main scene comes before the
    // added one.
    EXPECT_EQ(names, (std::vector<std::string>{"Building", "Block"}));
    EXPECT_EQ(Platform::RenderQueries::Texts(engine).size(), 1u);
    EXPECT_EQ(Platform::RenderQueries::MainCamera(engine), nullptr);
}

TEST(RenderQueries, TheMainCameraIsTheOneMarkedMain) {
    Engine engine;
    auto& overlay = engine.CreateObject("Overlay").AddBehaviour<Platform::Camera>();
    overlay.SetMain(false);
    EXPECT_EQ(Platform::RenderQueries::MainCamera(engine), &overlay);  // better than none
    // SetMain is not called on this camera, so the test also relies on a new camera counting as
    // main.
    auto& main = engine.CreateObject("Main Camera").AddBehaviour<Platform::Camera>();
    EXPECT_EQ(Platform::RenderQueries::MainCamera(engine), &main);
}
