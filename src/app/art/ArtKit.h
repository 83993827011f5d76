#pragma once

// Small helpers shared by the art builders: colours by their 0–255 values, meshes made shareable,
// renderers and child objects in one call, and the materials most of the look shares.

#include <functional>
#include <string>
#include <vector>

#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"

namespace Crashyard::Art {

constexpr Platform::ColorRgba Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, a};
}

// Darker below 1, lighter above (towards white), alpha kept.
Platform::ColorRgba Shade(Platform::ColorRgba color, float factor);
Platform::ColorRgba WithAlpha(Platform::ColorRgba color, float alpha);

// Faceted for the hard-edged low-poly look, then frozen to be shared by every copy.
Platform::MeshPtr Freeze(Platform::Mesh mesh);

// A lit material that shows the meshes' own vertex colours (characters, bats, props). Shared.
const Platform::MaterialPtr& PaintedMaterial();
// The same, unlit: effects and signs that glow whatever the light.
const Platform::MaterialPtr& GlowMaterial();

Platform::SceneObject& AddChild(Platform::SceneObject& parent, std::string name,
                                Platform::Vec3 localPosition = {}, Platform::Vec3 localEuler = {});
Platform::MeshRenderer& AddRenderer(Platform::SceneObject& object, Platform::MeshPtr mesh,
                                    Platform::MaterialPtr material = PaintedMaterial());

// Turns and places a part before it is appended: Euler degrees like the scene objects.
Platform::Matrix4 Place(Platform::Vec3 position, Platform::Vec3 euler = {},
                        Platform::Vec3 scale = Platform::Vec3::One());

// The turn that points +Y along `direction`: cones, spikes and bars aimed at something.
Platform::Quat TurnUpTo(Platform::Vec3 direction);

// A bar between two points, for frames, stripes and rails.
Platform::Mesh Beam(Platform::Vec3 from, Platform::Vec3 to, float thickness, int segments = 6);

// A shape turned about the vertical axis through rings of (radius, height), listed from the bottom
// up: bats, torsos, crowns, skirts. `paint` colours each face from where it is: `around` 0..1
// about the axis (0 at +X), `height` at the face's middle and `band`, the ring span it is in.
struct Ring {
    float radius;
    float height;
};
using TurnedPaint = std::function<Platform::ColorRgba(float around, float height, int band)>;
Platform::Mesh Turned(const std::vector<Ring>& rings, int segments, const TurnedPaint& paint,
                      bool capBottom = true, bool capTop = true);
Platform::Mesh Turned(const std::vector<Ring>& rings, int segments, Platform::ColorRgba color,
                      bool capBottom = true, bool capTop = true);

// The part of a mesh whose triangles have their middle where `keep` says: whole triangles are
// kept or dropped. KeepAbove makes a dome from a sphere.
Platform::Mesh KeepWhere(Platform::Mesh mesh, const std::function<bool(Platform::Vec3)>& keep);
Platform::Mesh KeepAbove(Platform::Mesh mesh, float height);

// A five-pointed star, flat with some depth, facing −Z (the embossing of coins, the USA bat).
Platform::Mesh Star(float outerRadius, float innerRadius, float depth, Platform::ColorRgba color);

// A flat rectangle facing −Z whose texture reads upright: the picture's top row at +Y.
Platform::Mesh Picture(float width, float height);

// How finely round parts are cut while a figure is put together. A figure seen from afar (a
// batter in a match is a hundred pixels tall) needs fewer faces than one seen close up on the
// menu or the shop's turntable, and every face costs a software GPU its set-up.
enum class Detail { Close, Far };
// Round parts made while this stands are cut for `detail`; the detail before comes back after.
class DetailScope {
public:
    explicit DetailScope(Detail detail);
    ~DetailScope();
    DetailScope(const DetailScope&) = delete;
    DetailScope& operator=(const DetailScope&) = delete;

private:
    Detail before_;
};

// A sphere painted one colour, the most common part of all.
Platform::Mesh Ball(float radius, Platform::ColorRgba color, int segments = 10, int rings = 7);
// A limb along −Y with rounded ends (see Mesh::Limb).
Platform::Mesh Limb(float length, float startRadius, float endRadius, int segments);
Platform::Mesh Block(Platform::Vec3 size, Platform::ColorRgba color);

}  // namespace Crashyard::Art
