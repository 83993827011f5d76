/*
 * Turns a plain character body into one particular skin. StyleOf says which of the plain body's
 * parts are left out or dressed differently, and AddSkinFeature picks the function that adds the
 * hat, hair, clothes or bones. Those functions work on the mesh of each bone in that bone's own
 * space, with the face towards −Z and the character's left at +X. Some append to a mesh and others
 * replace it whole, which drops what it held before. The two switches belong together: a face part
 * turned off in the first is redrawn, replaced or covered by the second.
 */
#include <cmath>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/CharacterMeshes.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr ColorRgba Black = Rgb(16, 16, 18);
constexpr ColorRgba WhiteCloth = Rgb(248, 248, 250);
constexpr ColorRgba Steel = Rgb(170, 176, 186);
constexpr ColorRgba Gold = Rgb(255, 196, 40);

// A thin band around the axis, like a headband, a belt or a collar.
Mesh Band(float radius, float bottom, float top, ColorRgba color, float depthScale = 1.0f) {
    // The tube is round when turned; the scale then flattens it from front to back so that it
    // follows a body wider than it is deep. A collar of radius 0.72 with a depth scale of 0.66
    // reaches 0.72 to the sides but only about 0.48 to the front.
    Mesh band = Turned({{radius, bottom}, {radius, top}}, 12, color, false, false);
    band.Transform(Place({}, {}, {1, 1, depthScale}));
    return band;
}

// A ring facing the camera (earrings, ball seams), `radius` across and `width` thick.
Mesh Hoop(float radius, float width, ColorRgba color) {
    Mesh hoop = Turned({{radius, -width * 0.5f}, {radius, width * 0.5f}}, 12, color, false, false);
    // The tube is turned around the upright axis, so a quarter turn about x lays that axis along z
    // and the opening faces the viewer.
    hoop.Transform(Place({}, {90, 0, 0}));
    return hoop;
}

// Spikes of hair standing out of the head along the given directions from its centre.
Mesh Spikes(const std::vector<Vec3>& directions, float radius, float length, ColorRgba color) {
    Mesh spikes;
    const Vec3 centre{0, HeadCentreY, 0};
    for (const Vec3& direction : directions) {
        // Only the direction counts, since its length is normalized away, so the lists can use
        // handy numbers such as {1, 0.5, 0.3}. Each cone is placed 0.25 below the head's surface,
        // so its foot is buried and shows no gap where the head curves away.
        const Vec3 out = Normalized(direction);
        spikes.Append(
            Cone(radius, length, color, 5),
            Matrix4::TRS(centre + out * (HeadRadius - 0.25f), TurnUpTo(out), Vec3::One()));
    }
    return spikes;
}

// The hair that covers the top of the head like a close cap.
Mesh HairCap(ColorRgba color, float cutHeight, Vec3 offset = {}) {
    Mesh hair = Ball(HeadRadius + 0.07f, color, 12, 8);
    // The ball is moved first and cut afterwards, so the offset shifts the hair but not the
    // hairline: the cut stays at HeadCentreY + cutHeight whatever the offset. A larger cutHeight
    // leaves a smaller cap.
    hair.Transform(Place(Vec3{0, HeadCentreY, 0} + offset, {}, {1, 0.97f, 0.97f}));
    return KeepAbove(std::move(hair), HeadCentreY + cutHeight);
}

// Hair over the back of the head down to the nape, behind the ears: what a batter shows the
// camera all match long.
Mesh BackHair(ColorRgba color) {
    // The radius is 0.01 less than HairCap's, because many skins wear both and two shells of the
    // same size would flicker where they overlap. The test below keeps what lies behind z = 0.1,
    // which leaves the face free, and stops 0.95 under the head's centre, at the nape.
    Mesh hair = Ball(HeadRadius + 0.06f, color, 12, 8);
    hair.Transform(Place({0, HeadCentreY, 0.02f}, {}, {1.0f, 0.97f, 0.97f}));
    return KeepWhere(std::move(hair),
                     [](Vec3 middle) { return middle.z > 0.1f && middle.y > HeadCentreY - 0.95f; });
}

// A digit drawn with the seven bars of a scoreboard, centred on `at`, facing −Z.
void AddDigit(Mesh& mesh, int digit, Vec3 at, float height, ColorRgba color) {
    static constexpr unsigned char Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                   0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // The sizes are set for the bars' centres: h is half the height, so the top and bottom bars
    // sit on the ends of it and stick out by half a thickness. For a height of 0.75 this gives w =
    // 0.41, h = 0.375 and t = 0.105, about 0.86 from edge to edge.
    const float w = height * 0.55f;
    const float h = height * 0.5f;
    const float t = height * 0.14f;
    const struct {
        Vec3 at;
        Vec3 size;
    } bars[7] = {
        {{0, h, 0}, {w, t, t}},  {{w / 2, h / 2, 0}, {t, h, t}},   {{w / 2, -h / 2, 0}, {t, h, t}},
        {{0, -h, 0}, {w, t, t}}, {{-w / 2, -h / 2, 0}, {t, h, t}}, {{-w / 2, h / 2, 0}, {t, h, t}},
        {{0, 0, 0}, {w, t, t}},
    };
    for (int i = 0; i < 7; ++i) {
        // Bit i of the digit's entry switches on bars[i], so the order of the bars and the bits of
        // the table must change together. The remainder keeps digits above 9 inside the table; a
        // negative digit must not be passed, as its remainder is negative too.
        if ((Segments[digit % 10] >> i) & 1) {
            mesh.Append(Block(bars[i].size, color), at + bars[i].at);
        }
    }
}

// A long coat's skirt from the waist to the knees.
Mesh CoatSkirt(ColorRgba color, float bottom, float flare) {
    // `bottom` is the height of the hem in the hips' space and `flare` its radius there; the waist
    // is the same for each caller. The hem has to lie below -0.3, the next point of the profile,
    // or the skirt would fold back on itself.
    Mesh skirt = Turned({{flare, bottom}, {0.98f, -0.3f}, {0.9f, 0.35f}}, 10, color, false, false);
    skirt.Transform(Place({}, {}, {1, 1, 0.74f}));
    return skirt;
}

void Cap(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    // The ball is cut at its own middle before it is placed, so the dome is a half ball. Flattened
    // to 0.58 it rises 1.5 * 0.58 = 0.87 above its foot at 2.2, which puts its top at 3.07, where
    // the button goes.
    Mesh dome = KeepAbove(Ball(1.5f, look.shirt, 12, 8), 0.0f);
    head.Append(dome, Place({0, 2.2f, 0.02f}, {}, {1, 0.58f, 1.0f}));
    Mesh brim = Mesh::Cylinder(1.05f, 0.1f, 10).Paint(Shade(look.shirt, 0.85f));
    head.Append(brim, Place({0, 2.24f, -1.25f}, {-6, 0, 0}, {1.0f, 1, 0.85f}));
    head.Append(Ball(0.16f, look.shirt, 6, 4), {0, 3.08f, 0.02f});
    head.Append(Ball(0.34f, look.accent, 8, 5),
                Place({0, 2.6f, -1.38f}, {-20, 0, 0}, {1, 1, 0.3f}));
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Block({0.22f, 0.55f, 0.5f}, look.hair), {side * 1.33f, 1.95f, -0.1f});
    }
    head.Append(BackHair(look.hair));
    body[Bone::Spine].Append(Band(0.7f, 2.38f, 2.52f, look.accent, 0.66f));
    body.crownHeight = 3.15f;
}

void NinjaMask(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    const ColorRgba hood = look.shirt;
    head.Append(Ball(1.5f, hood, 12, 8), Place({0, HeadCentreY, 0}, {}, {1, 0.98f, 0.98f}));
    // The slit of the hood shows the skin around the eyes, only at the front.
    Mesh slit = Turned(
        {{1.53f, 1.42f}, {1.53f, 2.02f}}, 14,
        [&](float around, float, int) { return around > 0.6f && around < 0.9f ? look.skin : hood; },
        false, false);
    slit.Transform(Place({}, {}, {1, 1, 0.98f}));
    head.Append(slit);
    // StyleOf turns the plain body's eyes off for this skin, so the mask adds its own here, in the
    // slit.
    head.Append(Eyes(0.45f, 1.72f, -1.44f));
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Block({0.5f, 0.12f, 0.12f}, Black),
                    Place({side * 0.47f, 2.06f, -1.5f}, {0, 0, side * 14.0f}));
    }
    head.Append(Band(1.54f, 2.15f, 2.45f, look.accent, 0.98f));
    for (const float lean : {-0.45f, 0.35f}) {
        head.Append(Beam({0.05f, 2.3f, 1.45f}, {lean, 1.5f, 2.05f}, 0.18f, 4).Paint(look.accent));
    }
    body[Bone::Hips].Append(Band(0.9f, 0.18f, 0.46f, look.accent, 0.7f));
    body[Bone::Hips].Append(Block({0.3f, 0.5f, 0.2f}, look.accent), {0.6f, 0.05f, -0.6f});
    // A sword across the back, its grip over the right shoulder.
    Mesh& torso = body[Bone::Spine];
    torso.Append(Beam({0.95f, 0.2f, 0.78f}, {-1.05f, 2.9f, 0.78f}, 0.18f, 4).Paint(Steel));
    // The guard stands at right angles to the blade. The blade runs 2.0 sideways for 2.7 up, so
    // its perpendicular is tilted by atan(2.0 / 2.7), about 37 degrees. The grip in the next line
    // carries on in nearly the same direction, so moving one end of the blade means adjusting all
    // three pieces.
    torso.Append(Block({0.55f, 0.12f, 0.2f}, Gold), Place({-1.07f, 2.93f, 0.78f}, {0, 0, 37}));
    torso.Append(Beam({-1.1f, 3.0f, 0.78f}, {-1.5f, 3.55f, 0.78f}, 0.2f, 5).Paint(look.accent));
    body.crownHeight = 3.35f;
}

void BasketballJersey(BodyDraft& body, const SkinLook& look) {
    const ColorRgba trim = look.accent;
    Mesh& torso = body[Bone::Spine];
    torso.Append(Band(0.72f, 2.33f, 2.5f, trim, 0.66f));
    // Seen from the front, −X is on the viewer's left, so the 2 comes first and the shirt reads
    // 23.
    AddDigit(torso, 2, {-0.3f, 1.35f, -0.68f}, 0.75f, trim);
    AddDigit(torso, 3, {0.3f, 1.35f, -0.68f}, 0.75f, trim);
    for (const Bone arm : {Bone::ArmL, Bone::ArmR}) {
        body[arm].Append(Band(0.4f, -0.25f, 0.05f, look.shirt));
        // The trim is 0.01 wider than the sleeve it lies on; with equal radii the two surfaces
        // would coincide and flicker. The stripe on the sock, 0.385 over 0.38, is kept apart in
        // the same way.
        body[arm].Append(Band(0.41f, -0.25f, -0.12f, trim));
    }
    // The side puts the stripe on the outer face of each leg: the left leg is at +X, so its
    // outside is positive.
    for (const auto& [leg, side] : {std::pair{Bone::LegL, 1.0f}, std::pair{Bone::LegR, -1.0f}}) {
        body[leg].Append(
            Beam({side * 0.45f, -0.05f, 0}, {side * 0.41f, -1.6f, 0}, 0.14f, 4).Paint(trim));
        body[leg].Append(Band(0.5f, -1.7f, -1.55f, trim));
    }
    for (const Bone knee : {Bone::KneeL, Bone::KneeR}) {
        body[knee].Append(Band(0.38f, -1.45f, -0.75f, WhiteCloth));
        body[knee].Append(Band(0.385f, -0.95f, -0.85f, trim));
    }
    Mesh& head = body[Bone::Head];
    head.Append(HairCap(look.hair, 0.55f));
    head.Append(Band(1.46f, 2.0f, 2.28f, WhiteCloth, 0.96f));
    head.Append(BackHair(look.hair));
    // The ball rides in the free hand.
    Mesh ball = Ball(0.62f, Rgb(240, 110, 20), 12, 8);
    const ColorRgba seam = Rgb(40, 20, 10);
    // Three hoops at right angles, 0.01 proud of the ball, make the seams. They join the ball's
    // mesh while it is still centred on the origin, so the single placement in the hand moves ball
    // and seams together.
    ball.Append(Band(0.63f, -0.03f, 0.03f, seam));
    ball.Append(Band(0.63f, -0.03f, 0.03f, seam), Place({}, {90, 0, 0}));
    ball.Append(Band(0.63f, -0.03f, 0.03f, seam), Place({}, {0, 0, 90}));
    body[Bone::HandL].Append(ball, {0, -0.78f, -0.2f});
    body.crownHeight = 3.1f;
}

void JokerGrin(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Ball(0.42f, Rgb(60, 60, 110), 8, 5),
                    Place({side * 0.5f, 1.74f, -1.2f}, {}, {1, 1.15f, 0.4f}));
    }
    const ColorRgba red = look.accent;
    head.Append(Block({0.9f, 0.16f, 0.12f}, red), {0, 0.95f, -1.3f});
    // The teeth reach z = -1.39 and the red lips -1.36, so the white shows in front. StyleOf
    // leaves out the plain mouth, and the two tilted blocks that follow lift the corners into the
    // grin.
    head.Append(Block({0.8f, 0.08f, 0.1f}, Rgb(250, 250, 250)), {0, 1.0f, -1.34f});
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Block({0.55f, 0.14f, 0.12f}, red),
                    Place({side * 0.62f, 1.14f, -1.18f}, {0, side * 30.0f, side * 38.0f}));
    }
    // Slicked green hair with curls over the brow.
    head.Append(HairCap(look.hair, 0.35f, {0, 0.05f, 0.08f}));
    head.Append(BackHair(look.hair));
    for (int i = 0; i < 5; ++i) {
        // Five curls run from x = -0.9 to 0.9 in steps of 0.45. The absolute value lowers and
        // pulls back the outer ones so that the row follows the round brow: the middle curl is at
        // y = 2.55, z = -1.0, the end ones at 2.505 and -0.865.
        const float x = -0.9f + 0.45f * static_cast<float>(i);
        head.Append(Ball(0.38f, Shade(look.hair, 0.9f), 6, 4),
                    {x, 2.55f - 0.05f * std::abs(x), -1.0f + 0.15f * std::abs(x)});
    }
    Mesh& torso = body[Bone::Spine];
    torso.Append(Block({1.0f, 1.7f, 0.12f}, Rgb(60, 170, 70)), {0, 1.25f, -0.6f});
    torso.Append(Block({0.22f, 1.2f, 0.1f}, Rgb(250, 150, 30)), {0, 1.6f, -0.68f});
    for (const float side : {-1.0f, 1.0f}) {
        torso.Append(Block({0.35f, 0.22f, 0.1f}, Rgb(250, 150, 30)),
                     Place({side * 0.17f, 2.3f, -0.62f}, {0, 0, side * 12.0f}));
    }
    body.crownHeight = 3.3f;
}

void Stripes(BodyDraft& body, const SkinLook& look) {
    const ColorRgba red = look.shirt;
    const ColorRgba white = look.accent;
    const auto striped = [red, white](float, float height, int) {
        // Each stripe is 0.33 high: height 0.2 gives 0, red, and 0.5 gives 1, white. The floor
        // matters below zero, where -0.1 becomes -1 and so white; a plain cast would make it 0 and
        // the red stripe would be twice as high.
        return static_cast<int>(std::floor(height / 0.33f)) % 2 == 0 ? red : white;
    };
    // This replaces the plain torso, so anything else for the spine has to be appended after it.
    body[Bone::Spine] = Torso(striped, 3);
    for (const Bone arm : {Bone::ArmL, Bone::ArmR}) {
        body[arm].Append(Band(0.36f, -0.9f, -0.6f, white));
        body[arm].Append(Band(0.34f, -1.5f, -1.25f, white));
    }
    // A striped bobble hat.
    Mesh hat = Turned(
        {{1.5f, 1.95f},
         {1.52f, 2.2f},
         {1.4f, 2.55f},
         {1.12f, 2.85f},
         {0.72f, 3.08f},
         {0.0f, 3.18f}},
        12, [red, white](float, float, int band) { return band % 2 ? white : red; }, false, false);
    hat.Transform(Place({}, {}, {1, 1, 0.97f}));
    Mesh& head = body[Bone::Head];
    head.Append(hat);
    head.Append(Band(1.53f, 1.9f, 2.12f, white, 0.97f));
    head.Append(Ball(0.42f, white, 8, 6), {0, 3.32f, 0});
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Block({0.25f, 0.5f, 0.55f}, look.hair), {side * 1.33f, 1.75f, 0.05f});
    }
    head.Append(BackHair(look.hair));
    body.crownHeight = 3.7f;
}

void SkeletonBones(BodyDraft& body, const SkinLook& look) {
    const ColorRgba bone = look.skin;
    const ColorRgba hollow = Rgb(20, 20, 24);
    Mesh& head = body[Bone::Head];
    head.Append(Block({1.6f, 0.6f, 1.3f}, bone), {0, 0.62f, -0.45f});
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Ball(0.42f, hollow, 8, 5),
                    Place({side * 0.52f, 1.7f, -1.15f}, {}, {1, 1.15f, 0.55f}));
    }
    head.Append(Cone(0.2f, 0.35f, hollow, 3), Place({0, 1.12f, -1.33f}, {0, 0, 0}, {1, 1, 0.5f}));
    head.Append(Block({1.1f, 0.34f, 0.1f}, hollow), {0, 0.78f, -1.12f});
    for (int i = 0; i < 5; ++i) {
        // The teeth are 0.22 apart and 0.17 wide, so the dark block behind them shows through gaps
        // of 0.05.
        head.Append(Block({0.17f, 0.26f, 0.08f}, bone), {-0.44f + 0.22f * i, 0.78f, -1.2f});
    }
    // A ribcage instead of a torso: the spine behind, the ribs around, the breastbone in front.
    Mesh cage;
    cage.Append(Beam({0, -0.1f, 0.35f}, {0, 2.6f, 0.35f}, 0.3f, 6).Paint(bone));
    // Each row holds a rib's radius and its height on the spine. The ribs are 0.18 high and widest
    // at the third, and the gaps between them stay open because this cage replaces the torso
    // instead of covering it.
    const float ribs[4][2] = {{0.78f, 0.95f}, {0.92f, 1.35f}, {0.98f, 1.75f}, {0.9f, 2.12f}};
    for (const auto& rib : ribs) {
        cage.Append(Band(rib[0], rib[1] - 0.09f, rib[1] + 0.09f, bone, 0.66f));
    }
    cage.Append(Block({0.22f, 1.35f, 0.12f}, bone), {0, 1.55f, -0.6f});
    cage.Append(Beam({-1.22f, 2.32f, 0}, {1.22f, 2.32f, 0}, 0.2f, 5).Paint(bone));
    cage.Append(Beam({0, 2.2f, 0}, {0, 2.9f, 0}, 0.34f, 6).Paint(bone));
    body[Bone::Spine] = std::move(cage);
    Mesh pelvis = Turned({{0.45f, -0.45f}, {0.82f, 0.0f}, {0.7f, 0.25f}}, 8, bone, true, false);
    pelvis.Transform(Place({}, {}, {1, 1, 0.6f}));
    body[Bone::Hips] = std::move(pelvis);
    // Builds one limb from its joint at the origin down to -length, with a knob at each end. With
    // `pair` set it lays two thin bars 0.18 apart, as in a forearm or a shin; otherwise a single
    // bar runs down the middle. The results overwrite the plain limbs, so sleeves or trousers
    // chosen by the style do not show on them.
    const auto limbBone = [&bone](float length, float thickness, bool pair) {
        Mesh limb;
        for (const float x : pair ? std::vector<float>{-0.09f, 0.09f} : std::vector<float>{0}) {
            limb.Append(Beam({x, 0, 0}, {x, -length, 0}, thickness, 5).Paint(bone));
        }
        limb.Append(Ball(thickness * 1.2f, bone, 6, 4), {0, 0, 0});
        limb.Append(Ball(thickness * 1.1f, bone, 6, 4), {0, -length, 0});
        return limb;
    };
    for (const Bone arm : {Bone::ArmL, Bone::ArmR}) {
        body[arm] = limbBone(UpperArmLength, 0.22f, false);
    }
    for (const Bone elbow : {Bone::ElbowL, Bone::ElbowR}) {
        body[elbow] = limbBone(ForearmLength, 0.14f, true);
    }
    for (const Bone hand : {Bone::HandL, Bone::HandR}) {
        Mesh palm = Block({0.42f, 0.36f, 0.18f}, bone);
        palm.Transform(Place({0, -0.15f, 0}));
        for (int f = 0; f < 4; ++f) {
            palm.Append(
                Beam({-0.15f + 0.1f * f, -0.3f, 0}, {-0.15f + 0.1f * f, -0.6f, -0.05f}, 0.07f, 3)
                    .Paint(bone));
        }
        body[hand] = std::move(palm);
    }
    for (const Bone leg : {Bone::LegL, Bone::LegR}) {
        body[leg] = limbBone(ThighLength, 0.26f, false);
    }
    for (const Bone knee : {Bone::KneeL, Bone::KneeR}) {
        // The shin is shortened by 0.35 to leave room for the foot. The foot must be added here,
        // because the knee's mesh is replaced as a whole; its block runs from z = -0.75 to 0.25,
        // so it points forward.
        Mesh shin = limbBone(ShinLength - 0.35f, 0.17f, true);
        shin.Append(Block({0.5f, 0.25f, 1.0f}, bone), {0, -1.7f, -0.25f});
        body[knee] = std::move(shin);
    }
    body.crownHeight = 3.1f;
}

void NinjaHeadband(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    head.Append(HairCap(look.hair, 0.3f, {0, 0.02f, 0.05f}));
    head.Append(BackHair(look.hair));
    head.Append(Spikes({{0, 1, 0.1f},
                        {0.6f, 0.9f, 0.2f},
                        {-0.6f, 0.9f, 0.2f},
                        {1, 0.5f, 0.3f},
                        {-1, 0.5f, 0.3f},
                        {0.3f, 0.8f, -0.6f},
                        {-0.3f, 0.8f, -0.6f},
                        {0.5f, 0.6f, 0.9f},
                        {-0.5f, 0.6f, 0.9f},
                        {0, 0.4f, 1},
                        {0.9f, 0.1f, 0.5f},
                        {-0.9f, 0.1f, 0.5f}},
                       0.5f, 1.25f, look.hair));
    head.Append(Band(1.48f, 2.0f, 2.32f, look.accent, 0.96f));
    head.Append(Block({1.0f, 0.42f, 0.12f}, Steel), Place({0, 2.16f, -1.42f}, {-8, 0, 0}));
    head.Append(Ball(0.1f, Rgb(80, 86, 96), 6, 3), {0, 2.16f, -1.5f});
    for (const float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            head.Append(Block({0.42f, 0.05f, 0.05f}, Rgb(120, 70, 50)),
                        Place({side * 0.88f, 1.18f + 0.14f * i, -1.1f},
                              {0, side * -35.0f, side * (i - 1) * 8.0f}));
        }
    }
    Mesh& torso = body[Bone::Spine];
    // `torso` refers to the body's own mesh, so this assignment swaps the plain torso for the
    // two-coloured one in place. It has to come before the strip below, which would otherwise be
    // lost.
    torso = Torso(
        [&look](float, float height, int) { return height > 1.9f ? Rgb(34, 34, 40) : look.shirt; },
        2);
    torso.Append(Beam({0, 0.1f, -0.66f}, {0, 2.3f, -0.62f}, 0.07f, 4).Paint(WhiteCloth));
    body.crownHeight = 3.65f;
}

void SpaceHelmet(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    const Vec3 centre{0, 1.5f, 0};
    head.Append(Ball(1.78f, look.shirt, 14, 9), centre);
    // The visor is the top of a slightly larger ball, cut off at 0.95 and then tipped forward by a
    // quarter turn so that its crown faces −Z. The scale works along the cap's own axes before the
    // turn: 1.05 widens it, while the 0.8 on z ends up as the visor's height. Its crown stands
    // 1.82 from the centre, 0.04 in front of the helmet.
    Mesh visor = KeepAbove(Ball(1.82f, Rgb(30, 44, 90), 14, 9), 0.95f);
    head.Append(visor, Place(centre, {-90, 0, 0}, {1.05f, 1, 0.8f}));
    head.Append(Ball(0.32f, Rgb(200, 220, 255), 6, 4),
                Place(centre + Vec3{-0.5f, 0.45f, -1.65f}, {}, {1.2f, 0.6f, 0.3f}));
    head.Append(Band(1.2f, -0.05f, 0.35f, Steel));
    Mesh& torso = body[Bone::Spine];
    torso.Append(Block({1.9f, 2.1f, 0.9f}, look.shirt), {0, 1.35f, 0.95f});
    torso.Append(Block({1.4f, 0.3f, 0.2f}, Steel), {0, 1.9f, 1.45f});
    torso.Append(Block({0.9f, 0.65f, 0.25f}, Steel), {0, 1.45f, -0.66f});
    torso.Append(Ball(0.1f, Rgb(230, 40, 40), 5, 3), {-0.2f, 1.5f, -0.8f});
    torso.Append(Ball(0.1f, Rgb(40, 120, 240), 5, 3), {0.2f, 1.5f, -0.8f});
    for (const Bone arm : {Bone::ArmL, Bone::ArmR}) {
        body[arm].Append(Band(0.39f, -0.7f, -0.5f, look.accent));
    }
    body.crownHeight = 3.3f;
}

void BunnyEars(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    const ColorRgba inner = Rgb(255, 150, 190);
    for (const float side : {-1.0f, 1.0f}) {
        Mesh ear = Limb(2.3f, 0.38f, 0.3f, 7).Paint(look.shirt);
        // The inner ear is added before the flattening to 0.55, so both layers are squashed
        // together. A limb hangs down from its origin, and the turn of 180 degrees less 12 per
        // side makes it stand up and lean outwards. The turn is about z, so the pink layer stays
        // in front.
        ear.Append(Limb(1.8f, 0.22f, 0.16f, 6).Paint(inner), Place({0, -0.25f, -0.2f}));
        ear.Transform(Place({}, {}, {1, 1, 0.55f}));
        head.Append(ear, Place({side * 0.62f, 2.55f, 0.1f}, {0, 0, 180.0f - side * 12.0f}));
    }
    head.Append(Ball(0.55f, WhiteCloth, 8, 5), Place({0, 1.15f, -1.08f}, {}, {1.25f, 0.8f, 0.6f}));
    head.Append(Ball(0.17f, Rgb(240, 90, 140), 6, 4), {0, 1.4f, -1.42f});
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Block({0.15f, 0.24f, 0.08f}, WhiteCloth), {side * 0.085f, 0.86f, -1.43f});
        head.Append(Beam({side * 0.35f, 1.22f, -1.38f}, {side * 1.05f, 1.32f, -1.3f}, 0.04f, 3)
                        .Paint(Rgb(90, 60, 70)));
    }
    body[Bone::Spine].Append(Ball(0.78f, WhiteCloth, 8, 6),
                             Place({0, 1.05f, -0.42f}, {}, {1, 1.3f, 0.35f}));
    body[Bone::Hips].Append(Ball(0.45f, WhiteCloth, 8, 5), {0, -0.2f, 0.62f});
    // The ears are left out of this height: they start at 2.55 and are 2.3 long, so their tips
    // reach about 4.8.
    body.crownHeight = 3.1f;
}

void LongCoat(BodyDraft& body, const SkinLook& look) {
    body[Bone::Hips].Append(CoatSkirt(look.shirt, -2.2f, 1.35f));
    Mesh& torso = body[Bone::Spine];
    for (const float side : {-1.0f, 1.0f}) {
        torso.Append(Beam({side * 0.1f, 0.9f, -0.66f}, {side * 0.55f, 2.3f, -0.52f}, 0.16f, 4)
                         .Paint(Rgb(50, 52, 50)));
    }
    Mesh& head = body[Bone::Head];
    head.Append(HairCap(look.hair, 0.5f, {0, 0, 0.08f}));
    head.Append(BackHair(look.hair));
    const ColorRgba lens = Rgb(8, 10, 8);
    for (const float side : {-1.0f, 1.0f}) {
        // The lenses take the place of the eyes, which StyleOf turns off for this skin.
        head.Append(Ball(0.33f, lens, 8, 5),
                    Place({side * 0.48f, 1.74f, -1.42f}, {}, {1.25f, 0.75f, 0.3f}));
        head.Append(
            Beam({side * 0.85f, 1.8f, -1.35f}, {side * 1.38f, 1.7f, -0.2f}, 0.06f, 3).Paint(lens));
    }
    head.Append(Block({0.3f, 0.07f, 0.07f}, lens), {0, 1.8f, -1.45f});
    head.Append(Ball(0.06f, look.accent, 4, 3), {-0.6f, 1.82f, -1.53f});
    body.crownHeight = 3.1f;
}

void LabCoat(BodyDraft& body, const SkinLook& look) {
    body[Bone::Hips].Append(CoatSkirt(WhiteCloth, -1.55f, 1.18f));
    Mesh& torso = body[Bone::Spine];
    torso.Append(Block({0.75f, 1.3f, 0.1f}, look.accent), {0, 1.7f, -0.62f});
    for (const float side : {-1.0f, 1.0f}) {
        torso.Append(Beam({side * 0.18f, 1.0f, -0.66f}, {side * 0.6f, 2.35f, -0.5f}, 0.18f, 4)
                         .Paint(Rgb(225, 228, 232)));
    }
    Mesh& head = body[Bone::Head];
    head.Append(HairCap(look.hair, 0.6f, {0, 0, 0.12f}));
    head.Append(BackHair(look.hair));
    // Each direction has a positive z, so the hair sweeps back and leaves the face clear.
    head.Append(Spikes({{0, 1, 0.6f},
                        {0.7f, 0.8f, 0.6f},
                        {-0.7f, 0.8f, 0.6f},
                        {1, 0.3f, 0.5f},
                        {-1, 0.3f, 0.5f},
                        {0.4f, 0.4f, 1},
                        {-0.4f, 0.4f, 1},
                        {0, 0.9f, 0.9f},
                        {1, -0.1f, 0.3f},
                        {-1, -0.1f, 0.3f}},
                       0.48f, 1.15f, look.hair));
    // One block spans both eyes as a single brow; StyleOf switches the plain pair off.
    head.Append(Block({1.5f, 0.17f, 0.14f}, Shade(look.hair, 0.75f)), {0, 2.12f, -1.25f});
    body.crownHeight = 3.45f;
}

void Afro(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    // The great ball sits behind the head's axis, so its front reaches only z = 0.7 - 1.95 = -1.25
    // and the face stays free. Its top is at 2.5 + 1.95 = 4.45, which the crown height follows.
    const Vec3 centre{0, 2.5f, 0.7f};
    head.Append(Ball(1.95f, look.hair, 12, 8), centre);
    for (int i = 0; i < 9; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / 9.0f;
        // Nine puffs stand 40 degrees apart. The height part swings between -0.15 and 0.85 twice
        // per round, so they do not line up in a ring. Each is centred 1.55 out with radius 0.85,
        // and so bulges 0.45 past the great ball.
        const Vec3 out{std::cos(angle), 0.35f + 0.5f * std::sin(angle * 2.0f), std::sin(angle)};
        head.Append(Ball(0.85f, Shade(look.hair, 1.08f), 8, 5), centre + Normalized(out) * 1.55f);
    }
    for (const float side : {-1.0f, 1.0f}) {
        head.Append(Hoop(0.3f, 0.08f, look.accent), {side * 1.45f, 0.95f, -0.1f});
    }
    body[Bone::Spine].Append(Band(0.62f, 2.42f, 2.52f, look.accent, 0.7f));
    body.crownHeight = 4.5f;
}

void BobAndDress(BodyDraft& body, const SkinLook& look) {
    Mesh& head = body[Bone::Head];
    Mesh bob = Ball(1.53f, look.hair, 12, 8);
    bob.Transform(Place({0, HeadCentreY, 0.3f}, {}, {1.05f, 1, 1}));
    // Here the cut is a height in the head's own space, not one measured from the head's centre as
    // in HairCap. The hair therefore hangs down to 0.6, and the shift of 0.3 to the back keeps it
    // off the face.
    head.Append(KeepAbove(std::move(bob), 0.6f));
    head.Append(Block({2.3f, 0.55f, 0.6f}, look.hair), {0, 2.35f, -1.02f});
    body[Bone::Hips].Append(CoatSkirt(look.shirt, -1.5f, 1.55f));
    body[Bone::Spine].Append(Band(0.4f, 2.5f, 2.62f, look.trousers));
    for (const Bone knee : {Bone::KneeL, Bone::KneeR}) {
        body[knee].Append(Band(0.37f, -1.45f, -1.1f, WhiteCloth));
    }
    body.crownHeight = 3.3f;
}

}  // namespace

// Starts from the default style and changes only what the skin needs, so a case with a bare break,
// or a value without a case, gives the plain body. A new feature needs an entry both here and in
// AddSkinFeature.
BodyStyle StyleOf(const SkinLook& look) {
    BodyStyle style;
    switch (look.feature) {
        case SkinFeature::Cap:
            break;
        case SkinFeature::NinjaMask:
            style.longSleeves = true;
            style.eyes = style.brows = style.nose = style.mouth = style.ears = false;
            style.handColor = look.shirt;
            break;
        case SkinFeature::BasketballJersey:
            style.bareArms = true;
            style.bareShins = true;
            break;
        case SkinFeature::JokerGrin:
            style.longSleeves = true;
            style.mouth = false;
            break;
        case SkinFeature::Stripes:
            break;
        case SkinFeature::Bones:
            // The skull brings its own sockets, nose and teeth. Sleeves and bare limbs need no
            // setting, since SkeletonBones replaces those meshes.
            style.eyes = style.brows = style.nose = style.mouth = style.ears = false;
            break;
        case SkinFeature::NinjaHeadband:
            style.longSleeves = true;
            break;
        case SkinFeature::SpaceHelmet:
            style.longSleeves = true;
            // The closed helmet covers the whole head, so no part of the face is needed.
            style.eyes = style.brows = style.nose = style.mouth = style.ears = false;
            style.handColor = Rgb(225, 225, 230);
            break;
        case SkinFeature::BunnyEars:
            style.longSleeves = true;
            style.mouth = false;
            style.ears = false;
            break;
        case SkinFeature::LongCoat:
            style.longSleeves = true;
            style.eyes = false;
            break;
        case SkinFeature::LabCoat:
            style.longSleeves = true;
            style.brows = false;
            break;
        case SkinFeature::Afro:
            style.bareArms = true;
            break;
        case SkinFeature::BobAndDress:
            style.bareShins = true;
            style.brows = false;
            break;
    }
    return style;
}

// Adds to the body it is given, so calling it twice on the same draft would double the appended
// pieces. A value without a case leaves the draft as it is, including its crownHeight, which each
// of the functions called here sets.
void AddSkinFeature(BodyDraft& body, const SkinLook& look) {
    switch (look.feature) {
        case SkinFeature::Cap:
            return Cap(body, look);
        case SkinFeature::NinjaMask:
            return NinjaMask(body, look);
        case SkinFeature::BasketballJersey:
            return BasketballJersey(body, look);
        case SkinFeature::JokerGrin:
            return JokerGrin(body, look);
        case SkinFeature::Stripes:
            return Stripes(body, look);
        case SkinFeature::Bones:
            return SkeletonBones(body, look);
        case SkinFeature::NinjaHeadband:
            return NinjaHeadband(body, look);
        case SkinFeature::SpaceHelmet:
            return SpaceHelmet(body, look);
        case SkinFeature::BunnyEars:
            return BunnyEars(body, look);
        case SkinFeature::LongCoat:
            return LongCoat(body, look);
        case SkinFeature::LabCoat:
            return LabCoat(body, look);
        case SkinFeature::Afro:
            return Afro(body, look);
        case SkinFeature::BobAndDress:
            return BobAndDress(body, look);
    }
}

}  // namespace Crashyard::Art
