/*
 * Models the figures out of simple solids, one mesh for each bone in that bone's own space, with
 * -Z as the front. BodyMeshesOf looks a skin up among those still in use and otherwise has
 * MakeBody model it. MakeBody drafts the body twice, close and far: GenericBody fills the bones
 * from the skin's look and style, AddSkinFeature works on that draft, and Frozen turns the parts
 * into shareable meshes.
 */
#include "app/art/CharacterMeshes.h"

#include <memory>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr ColorRgba EyeWhite = Rgb(255, 255, 255);
constexpr ColorRgba Pupil = Rgb(26, 22, 30);
constexpr ColorRgba Mouth = Rgb(150, 40, 50);
constexpr ColorRgba Gold = Rgb(255, 200, 40);
constexpr ColorRgba Ruby = Rgb(220, 20, 60);

Mesh Pelvis(ColorRgba trousers) {
    const ColorRgba belt = Shade(trousers, 0.7f);
    // Four rings make three bands, so band 2 is the last one, from 0.22 to 0.42, painted as the
    // belt.
    Mesh pelvis =
        Turned({{0.7f, -0.6f}, {0.88f, -0.2f}, {0.86f, 0.22f}, {0.84f, 0.42f}}, 8,
               [trousers, belt](float, float, int band) { return band == 2 ? belt : trousers; });
    pelvis.Transform(Place({}, {}, {1, 1, 0.68f}));
    return pelvis;
}

Mesh Head(const SkinLook& look, const BodyStyle& style) {
    Mesh head = Ball(HeadRadius, look.skin, 12, 8);
    // The squash comes before the neck and features are appended, so it reshapes the ball alone
    // and they keep their own sizes and places.
    head.Transform(Place({0, HeadCentreY, 0}, {}, {1, 0.96f, 0.95f}));
    head.Append(Turned({{0.36f, -0.4f}, {0.34f, 0.4f}}, 6, look.skin), Matrix4::Identity());
    if (style.ears) {
        for (const float side : {-1.0f, 1.0f}) {
            head.Append(Ball(0.3f, Shade(look.skin, 0.92f), 6, 4),
                        Place({side * 1.38f, 1.45f, 0.05f}, {}, {0.5f, 1.0f, 0.8f}));
        }
    }
    if (style.eyes) {
        head.Append(Eyes(0.5f, 1.72f, FaceFront));
    }
    if (style.brows) {
        const ColorRgba brow = Shade(look.hair, 0.8f);
        for (const float side : {-1.0f, 1.0f}) {
            head.Append(Block({0.46f, 0.11f, 0.12f}, brow),
                        Place({side * 0.52f, 2.13f, -1.25f}, {0, 0, side * -8.0f}));
        }
    }
    if (style.nose) {
        head.Append(Ball(0.17f, Shade(look.skin, 0.88f), 6, 4), {0, 1.38f, -1.38f});
    }
    if (style.mouth) {
        // A small smile: one stroke along the middle and two turned up at the ends.
        head.Append(Block({0.34f, 0.09f, 0.1f}, Mouth), {0, 0.98f, -1.3f});
        for (const float side : {-1.0f, 1.0f}) {
            head.Append(Block({0.16f, 0.09f, 0.1f}, Mouth),
                        Place({side * 0.22f, 1.02f, -1.28f}, {0, 0, side * 30.0f}));
        }
    }
    return head;
}

Mesh UpperArm(ColorRgba color) {
    return Limb(UpperArmLength, 0.37f, 0.31f, 7).Paint(color);
}
Mesh Forearm(ColorRgba color) {
    return Limb(ForearmLength, 0.31f, 0.27f, 7).Paint(color);
}

Mesh Hand(ColorRgba color) {
    Mesh hand = Ball(0.38f, color, 8, 6);
    hand.Transform(Place({0, -0.18f, 0}, {}, {0.9f, 1.1f, 0.85f}));
    hand.Append(Ball(0.15f, color, 6, 4), Place({0, -0.05f, -0.3f}));
    return hand;
}

Mesh Thigh(ColorRgba color) {
    return Limb(ThighLength, 0.47f, 0.41f, 7).Paint(color);
}

Mesh ShinAndFoot(ColorRgba shin, ColorRgba shoe) {
    // The limb is made 0.45 shorter than the shin to leave room for the shoe, whose pieces sit
    // towards -Z so that the toes point forward.
    Mesh leg = Limb(ShinLength - 0.45f, 0.41f, 0.33f, 7).Paint(shin);
    leg.Append(Block({0.68f, 0.44f, 1.05f}, shoe), {0, -1.63f, -0.22f});
    leg.Append(Ball(0.34f, shoe, 8, 5), Place({0, -1.67f, -0.72f}, {}, {1, 0.55f, 1}));
    leg.Append(Block({0.72f, 0.1f, 1.3f}, Shade(shoe, 0.8f)), {0, -1.8f, -0.35f});
    return leg;
}

Mesh Crown() {
    Mesh crown = Turned({{0.78f, 0}, {0.84f, 0.42f}}, 10, Gold, false, false);
    crown.Append(Turned({{0.7f, 0.02f}, {0.74f, 0.4f}}, 10, Shade(Gold, 0.75f), false, false));
    for (int i = 0; i < 5; ++i) {
        // The five points stand 72 degrees apart, and the quarter turn back puts the first at (0,
        // 0.38, -0.8), the middle of the front.
        const float angle = 2.0f * Pi * static_cast<float>(i) / 5.0f - Pi * 0.5f;
        const Vec3 at{0.8f * std::cos(angle), 0.38f, 0.8f * std::sin(angle)};
        crown.Append(Cone(0.2f, 0.55f, Gold, 4), at);
        crown.Append(Ball(0.09f, Gold, 5, 3), at + Vec3{0, 0.58f, 0});
        crown.Append(Ball(0.11f, Ruby, 5, 3), at * 1.04f + Vec3{0, 0.18f, 0});
    }
    return crown;
}

BodyDraft GenericBody(const SkinLook& look, const BodyStyle& style) {
    BodyDraft body;
    const ColorRgba sleeve = style.bareArms ? look.skin : look.shirt;
    const ColorRgba forearm = style.longSleeves ? look.shirt : look.skin;
    // An alpha of 0 means that the style names no hand colour.
    const ColorRgba hand = style.handColor.a > 0.0f ? style.handColor : look.skin;
    body[Bone::Hips] = Pelvis(look.trousers);
    body[Bone::Spine] = Torso([&look](float, float, int) { return look.shirt; });
    body[Bone::Head] = Head(look, style);
    for (const Bone arm : {Bone::ArmL, Bone::ArmR}) {
        body[arm] = UpperArm(sleeve);
    }
    for (const Bone elbow : {Bone::ElbowL, Bone::ElbowR}) {
        body[elbow] = Forearm(forearm);
    }
    for (const Bone palm : {Bone::HandL, Bone::HandR}) {
        body[palm] = Hand(hand);
    }
    for (const Bone leg : {Bone::LegL, Bone::LegR}) {
        body[leg] = Thigh(look.trousers);
    }
    const ColorRgba shin = style.bareShins ? look.skin : look.trousers;
    for (const Bone knee : {Bone::KneeL, Bone::KneeR}) {
        body[knee] = ShinAndFoot(shin, look.shoes);
    }
    return body;
}

BodyDraft DraftBody(const SkinLook& look, Detail detail) {
    // The scope has to outlive both calls below, as it governs the detail of shapes built while it
    // lives.
    const DetailScope cut(detail);
    BodyDraft draft = GenericBody(look, StyleOf(look));
    AddSkinFeature(draft, look);
    return draft;
}

std::array<MeshPtr, BoneCount> Frozen(BodyDraft draft) {
    std::array<MeshPtr, BoneCount> parts;
    for (std::size_t i = 0; i < BoneCount; ++i) {
        // A bone without geometry keeps a null mesh, so users of the parts must allow for one.
        if (!draft.parts[i].positions.empty()) {
            parts[i] = Art::Freeze(std::move(draft.parts[i]));
        }
    }
    return parts;
}

BodyMeshes MakeBody(const SkinLook& look) {
    BodyDraft close = DraftBody(look, Detail::Close);
    BodyMeshes meshes;
    // Read before the draft is moved away on the next line.
    meshes.crownHeight = close.crownHeight;
    meshes.parts = Frozen(std::move(close));
    meshes.farParts = Frozen(DraftBody(look, Detail::Far));
    meshes.crown = Art::Freeze(Crown());
    // Declared only here, because shapes built from this point on come out in far detail; any
    // earlier and the close crown would be cut down too.
    const DetailScope far(Detail::Far);
    meshes.farCrown = Art::Freeze(Crown());
    return meshes;
}

}  // namespace

Mesh Torso(const TurnedPaint& paint, int cutsPerSpan) {
    // The outline from the waist (the spine joint) to the neck.
    const std::vector<Ring> outline{{0.82f, -0.05f}, {0.86f, 0.6f},  {0.98f, 1.4f},
                                    {1.02f, 2.05f},  {0.78f, 2.45f}, {0.38f, 2.62f}};
    // Straight cuts between outline points leave the shape as it is and only give the paint more
    // bands to colour. Six points make five spans, so 2 cuts per span yield 5 * 2 + 1 = 11 rings,
    // the second of them halfway along the first span at radius 0.84 and height 0.275. cutsPerSpan
    // has to be at least 1.
    std::vector<Ring> rings;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        for (int cut = 0; cut < cutsPerSpan; ++cut) {
            // t never reaches 1, so a span's end isn't doubled by the next span's start; the last
            // outline point is added after the loop.
            const float t = static_cast<float>(cut) / static_cast<float>(cutsPerSpan);
            rings.push_back({outline[i].radius + (outline[i + 1].radius - outline[i].radius) * t,
                             outline[i].height + (outline[i + 1].height - outline[i].height) * t});
        }
    }
    rings.push_back(outline.back());
    Mesh torso = Turned(rings, 8, paint);
    // Flattened front to back.
    torso.Transform(Place({}, {}, {1, 1, 0.64f}));
    return torso;
}

Mesh Eyes(float spacing, float height, float depth) {
    Mesh eyes;
    for (const float side : {-1.0f, 1.0f}) {
        eyes.Append(Ball(0.29f, EyeWhite, 8, 5),
                    Place({side * spacing, height, depth}, {}, {1, 1.2f, 0.5f}));
        eyes.Append(Ball(0.16f, Pupil, 6, 4),
                    Place({side * spacing, height - 0.03f, depth - 0.13f}, {}, {1, 1.2f, 0.6f}));
        // The glint is shifted 0.05 the same way on both eyes rather than mirrored, as a single
        // light would make it.
        eyes.Append(Ball(0.05f, EyeWhite, 4, 3),
                    {side * spacing + 0.05f, height + 0.06f, depth - 0.22f});
    }
    return eyes;
}

Mesh Cone(float radius, float height, ColorRgba color, int segments) {
    Mesh cone = Mesh::Cone(radius, height, segments);
    cone.Paint(color);
    return cone;
}

std::string BonePath(Bone bone) {
    std::string path;
    // Climbs from the bone to the root, whose parent is negative, putting each name in front of
    // the path so far. MakeClip keys its tracks by these paths, so they have to match the names
    // the figure's joints are given.
    for (int at = static_cast<int>(IndexOf(bone)); at >= 0; at = Bones[at].parent) {
        if (!path.empty()) {
            path.insert(0, "/");
        }
        path.insert(0, Bones[at].name);
    }
    return path;
}

std::shared_ptr<const BodyMeshes> BodyMeshesOf(int skinId) {
    // Only the skins in play stay in memory: over a long session a player meets all of them.
    static std::array<std::weak_ptr<const BodyMeshes>, SkinCount> made;
    const int id = CheckedSkinId(skinId);
    // Skin ids start at 1, hence the step down. The slot is a reference so that the new meshes are
    // recorded in the table.
    std::weak_ptr<const BodyMeshes>& slot = made[static_cast<std::size_t>(id - 1)];
    // The table holds weak pointers, so a skin is shared only while some caller keeps the result;
    // once the last one lets go, the next call models it again.
    if (std::shared_ptr<const BodyMeshes> shared = slot.lock()) {
        return shared;
    }
    auto meshes = std::make_shared<const BodyMeshes>(MakeBody(LookOfSkin(id)));
    slot = meshes;
    return meshes;
}

}  // namespace Crashyard::Art
