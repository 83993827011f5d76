/*
 * Builds the cannon that lobs the balls: a carriage, a barrel on its own tilted pivot, and an
 * empty muzzle object handed back in the rig. The two meshes are made on the first call and shared
 * by every gun, so later calls add only scene objects.
 */
#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// Used for both the barrel's shape and the muzzle's offset, so the two stay together when it
// changes.
constexpr float BarrelLength = 6.5f;

// A cannon barrel lying along −Z from its breech at the pivot: dark iron with brass bands.
Mesh Barrel() {
    const ColorRgba iron = Rgb(52, 56, 66);
    const ColorRgba brass = Rgb(220, 170, 60);
    Mesh barrel = Turned({{0.0f, -1.2f},
                          {0.9f, -1.05f},
                          {1.25f, -0.6f},
                          {1.3f, 0.4f},
                          {1.05f, 3.8f},
                          {0.95f, 5.6f},
                          {1.2f, 5.8f},
                          {1.2f, BarrelLength},
                          {0.7f, BarrelLength}},
                         12, [=](float, float height, int band) {
                             if (band == 3 || band == 5 || band == 6) {
                                 return brass;
                             }
                             return height > 0.45f && height < 0.75f ? brass : iron;
                         });
    // Joined before the turn below, so it goes round with the barrel: y = -1.35 becomes z = 1.35,
    // behind the breech.
    barrel.Append(Ball(0.45f, brass, 8, 5), {0, -1.35f, 0});
    // Place the muzzle forward: +Y of the turned shape becomes −Z.
    barrel.Transform(Place({}, {-90, 0, 0}));
    return barrel;
}

Mesh Carriage() {
    const ColorRgba wood = Rgb(160, 95, 50);
    const ColorRgba iron = Rgb(60, 60, 66);
    Mesh carriage;
    for (const float side : {-1.0f, 1.0f}) {
        carriage.Append(Block({0.5f, 2.2f, 5.5f}, wood),
                        Place({side * 1.45f, 1.8f, 0.6f}, {12, 0, 0}));
        // Turned about Y like the barrel, then rolled 90 degrees about Z when placed, which lays
        // its axle along X.
        Mesh wheel = Turned({{1.5f, -0.25f}, {1.5f, 0.25f}}, 12, wood);
        wheel.Append(Turned({{1.6f, -0.18f}, {1.6f, 0.18f}}, 12, iron, false, false));
        wheel.Append(Ball(0.35f, iron, 6, 4));
        carriage.Append(wheel, Place({side * 2.0f, 1.5f, -0.6f}, {0, 0, 90}));
    }
    carriage.Append(Block({3.4f, 0.5f, 1.0f}, wood), {0, 2.4f, 0.4f});
    carriage.Append(Block({2.6f, 0.4f, 2.0f}, wood), {0, 0.5f, 2.6f});
    return carriage;
}

}  // namespace

GunRig BuildGun(SceneObject& root) {
    static const MeshPtr carriage = Freeze(Carriage());
    static const MeshPtr barrel = Freeze(Barrel());
    AddRenderer(AddChild(root, "Carriage"), carriage);
    // Tipped up a little, so balls leave it in a lob towards the batter.
    SceneObject& pivot = AddChild(root, "Barrel", {0, 3.3f, 0.4f}, {6, 0, 0});
    AddRenderer(pivot, barrel);
    // A child of the pivot, so it follows the barrel's tilt. It lies 0.3 beyond the mouth, at z =
    // -6.8, which the 6 degree tilt raises by about 0.7.
    SceneObject& muzzle = AddChild(pivot, "Muzzle", {0, 0, -BarrelLength - 0.3f});
    GunRig rig;
    rig.muzzle = Ref<SceneObject>(&muzzle);
    return rig;
}

}  // namespace Crashyard::Art
