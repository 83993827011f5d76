#include <memory>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "platform/Text3D.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr float Width = 17.92f;
constexpr float Height = 7.093f;
constexpr float FrameWidth = 0.55f;
constexpr float FrameDepth = 0.6f;

// The frame round the pane and the bar down its middle. Neighbouring windows meet frame to
// frame, so the grid reads as one glass front.
Mesh Frame() {
    const ColorRgba frame = Rgb(238, 238, 242);
    const ColorRgba sill = Rgb(205, 205, 212);
    const float z = -FrameDepth * 0.5f + 0.1f;
    Mesh mesh;
    mesh.Append(Block({Width, FrameWidth, FrameDepth}, frame),
                {0, Height * 0.5f - FrameWidth * 0.5f, z});
    mesh.Append(Block({Width, FrameWidth, FrameDepth}, frame),
                {0, -Height * 0.5f + FrameWidth * 0.5f, z});
    for (const float side : {-1.0f, 1.0f}) {
        mesh.Append(Block({FrameWidth, Height, FrameDepth}, frame),
                    {side * (Width * 0.5f - FrameWidth * 0.5f), 0, z});
    }
    mesh.Append(Block({FrameWidth * 0.7f, Height, FrameDepth * 0.8f}, frame), {0, 0, z});
    mesh.Append(Block({Width - 0.2f, 0.3f, 0.9f}, sill), {0, -Height * 0.5f + 0.15f, -0.45f});
    return mesh;
}

const MaterialPtr& GlassMaterial() {
    static const MaterialPtr glass = [] {
        auto material = std::make_shared<Material>("Glass");
        material->SetTexture(Material::BaseMap, WholeGlassTexture());
        // Glass shows the sky it reflects, whatever way the sun falls.
        material->SetUnlit(true);
        return material;
    }();
    return glass;
}

}  // namespace

WindowRig BuildWindow(SceneObject& root) {
    static const MeshPtr frame = Freeze(Frame());
    static const MeshPtr pane = Freeze(Picture(Width, Height));

    // A window stands as it is until a ball breaks it.
    AddRenderer(AddChild(root, "Frame"), frame).SetScenery(true);
    SceneObject& glass = AddChild(root, "Glass", {0, 0, 0.1f});
    MeshRenderer& glassRenderer = AddRenderer(glass, pane, GlassMaterial());
    glassRenderer.SetCastShadows(false);
    glassRenderer.SetScenery(true);

    SceneObject& points = AddChild(root, "PointText", {0, 1.0f, -2.0f});
    auto& text = points.AddBehaviour<Text3D>();
    text.SetText("+25");
    text.SetSize(4.5f);
    text.SetColor(Rgb(255, 232, 60));
    points.SetActive(false);

    WindowRig rig;
    rig.glass = Ref<SceneObject>(&glass);
    rig.pointText = Ref<SceneObject>(&points);
    return rig;
}

}  // namespace Crashyard::Art
