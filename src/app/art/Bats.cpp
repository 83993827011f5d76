/*
 * Builds the bat for an id by turning one common outline about the vertical axis and asking a
 * paint function for the colour of each face. BuildBat checks the id, then SharedBatMesh returns a
 * mesh still in use or has BatMesh make one, adding solid parts for a few ids before Thickened
 * widens and freezes it. Every bat gets a close and a far mesh, cached by weak pointers, so the
 * renderers are what keep them alive. The paints depend on the heights in BatOutline, so moving
 * its rings also moves where colours change.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/BatLooks.h"
#include "app/art/CharacterSkeleton.h"
#include "app/art/MatchArt.h"
#include "app/art/SkinLook.h"
#include "platform/SkinnedMeshRenderer.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr ColorRgba GripBlack = Rgb(30, 30, 34);
constexpr ColorRgba GripWhite = Rgb(240, 240, 240);

// Numbered from 1 to 12. Callers pass plain ints and the mesh cache uses id - 1 as its index, so a
// name inserted in the middle would renumber the bats after it.
enum BatId {
    Brown = 1,
    Purple,
    Blue,
    Red,
    White,
    Flaming,
    Golden,
    Fire,
    Rick,
    Rainbow,
    Usa,
    Sweet
};

// A plain bat: one colour with a grip and a thin ring where the grip ends.
TurnedPaint Plain(ColorRgba wood, ColorRgba grip, ColorRgba ring) {
    // The colours are captured by value because the returned function outlives this call. Heights
    // are face middles: the outline's span from 0.42 to 0.52 has its middle at 0.47, between
    // GripTop and 0.5, so exactly that one row of faces takes the ring colour.
    return [=](float, float height, int) {
        if (height < 0.06f) {
            return Shade(grip, 0.8f);
        }
        if (height < GripTop) {
            return grip;
        }
        return height < 0.5f ? ring : wood;
    };
}

TurnedPaint Wood() {
    const ColorRgba wood = Rgb(200, 142, 82);
    const ColorRgba grain = Rgb(178, 120, 66);
    return [=](float around, float height, int) {
        if (height < GripTop) {
            return Rgb(60, 40, 30);
        }
        // Streaks of grain and the maker's dark stamp on the barrel.
        if (height > 0.86f && height < 0.96f && around > 0.6f && around < 0.9f) {
            return Rgb(90, 55, 30);
        }
        // Adding height makes the streaks slant. At around 0.5 and height 0.8 the sum is 7 + 2.4 =
        // 9.4, so streak 9, which divides by 3 and is grain; two of three streaks stay plain wood.
        const int streak = static_cast<int>(around * 14.0f + height * 3.0f);
        return streak % 3 == 0 ? grain : wood;
    };
}

// Flame decals licking up from the taper over a black bat.
TurnedPaint Flames() {
    return [](float around, float height, int) {
        if (height < GripTop) {
            return Rgb(200, 30, 20);
        }
        // The flame's edge waves between 0.62 and 0.84. Five whole waves fit round the bat, so the
        // edge meets itself where around wraps from 1 to 0. Below it lie 0.05 of red, then 0.07 of
        // orange, then yellow down to the grip.
        const float tongue = 0.62f + 0.22f * (0.5f + 0.5f * std::sin(around * 2.0f * Pi * 5.0f));
        if (height < tongue - 0.12f) {
            return Rgb(255, 220, 40);
        }
        if (height < tongue - 0.05f) {
            return Rgb(255, 130, 20);
        }
        return height < tongue ? Rgb(220, 30, 20) : Rgb(26, 26, 30);
    };
}

TurnedPaint Gold() {
    const ColorRgba gold = Rgb(255, 200, 50);
    return [=](float around, float height, int) {
        if (height < GripTop) {
            return Rgb(120, 60, 20);
        }
        // Darker rings start at multiples of 0.12. A face is coloured by its middle, so a ring
        // shows only where some row of faces has its middle in that 0.02 window.
        if (std::fmod(height, 0.12f) < 0.02f) {
            return Rgb(220, 150, 20);
        }
        return around < 0.5f ? gold : Shade(gold, 1.25f);
    };
}

// A bat of living fire, glowing with its own light.
TurnedPaint Blaze() {
    return [](float around, float height, int) {
        if (height < GripTop) {
            return Rgb(60, 20, 10);
        }
        // Yellow at the grip, red at the tip. The outline ends at 1.205, a little past the 1.2
        // used here, so the clamp keeps the last faces from overshooting the red.
        const float t = std::clamp((height - GripTop) / (1.2f - GripTop), 0.0f, 1.0f);
        // Slanting cracks: around 0.25 at height 0.8 gives 2.25 + 4.8 = 7.05, whose fraction 0.05
        // is below 0.12. The whole number 9 makes the pattern join up round the bat.
        const bool crack = std::fmod(around * 9.0f + height * 6.0f, 1.0f) < 0.12f;
        return crack ? Rgb(120, 20, 0) : Lerp(Rgb(255, 240, 90), Rgb(255, 60, 10), t);
    };
}

TurnedPaint Metal() {
    const ColorRgba metal = Rgb(150, 160, 175);
    return [=](float around, float height, int) {
        if (height < GripTop) {
            return Rgb(50, 54, 64);
        }
        return around < 0.5f ? metal : Shade(metal, 0.8f);
    };
}

TurnedPaint Bands() {
    // Static, so the lambda can use the table without capturing it and the table outlives this
    // call.
    static constexpr ColorRgba Colors[6] = {Rgb(230, 40, 40), Rgb(255, 140, 20), Rgb(255, 225, 30),
                                            Rgb(50, 200, 70), Rgb(40, 110, 235), Rgb(150, 60, 210)};
    return [](float, float height, int) {
        if (height < GripTop) {
            return GripWhite;
        }
        // 1.21 lies just above the outline's end at 1.205, so the quotient stays below 6. Height
        // 0.8 gives 0.36 / 0.77 * 6 = 2.8, so band 2, yellow.
        const int band =
            std::clamp(static_cast<int>((height - GripTop) / (1.21f - GripTop) * 6.0f), 0, 5);
        return Colors[band];
    };
}

TurnedPaint StarsAndStripes() {
    return [](float, float height, int) {
        if (height < GripTop) {
            return Rgb(245, 245, 245);
        }
        // Tested before the stripes: this is the blue field on which AddStars sets its rows at 1.0
        // and 1.1.
        if (height > 0.93f) {
            return Rgb(30, 50, 140);
        }
        return static_cast<int>((height - GripTop) / 0.07f) % 2 == 0 ? Rgb(210, 30, 45)
                                                                     : Rgb(245, 245, 245);
    };
}

// A candy cane's twist.
TurnedPaint Candy() {
    return [](float around, float height, int) {
        if (height < GripTop) {
            return Rgb(140, 220, 255);
        }
        // Going once round adds 6 to the count, an even number, so pink meets pink at the seam; an
        // odd factor would break the twist there. Height 0.5 at around 0.5 gives 1.75 * 6 = 10.5,
        // stripe 10, pink.
        const int stripe = static_cast<int>(std::floor((around + height * 2.5f) * 6.0f));
        return stripe % 2 == 0 ? Rgb(255, 90, 160) : Rgb(255, 250, 245);
    };
}

// Flames standing off the barrel of the Flaming bat.
void AddFlameTongues(Mesh& bat) {
    for (int i = 0; i < 7; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / 7.0f;
        const Vec3 out{std::cos(angle), 0, std::sin(angle)};
        const float y = 0.86f + 0.05f * static_cast<float>(i % 3);
        const ColorRgba color = i % 2 ? Rgb(255, 150, 20) : Rgb(255, 70, 20);
        // Set close to the barrel's surface and leaning outwards by about 31 degrees, since the
        // direction has 0.6 outwards for each 1 up.
        bat.Append(Mesh::Cone(0.035f, 0.22f, 4).Paint(color),
                   Matrix4::TRS(out * 0.085f + Vec3{0, y, 0}, TurnUpTo(out * 0.6f + Vec3{0, 1, 0}),
                                Vec3::One()));
    }
}

// Fins at the grip of the sci-fi bat, like a ray gun's.
void AddFins(Mesh& bat) {
    for (int i = 0; i < 3; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / 3.0f;
        // The turn by the negative angle lays the fin's width along the radius. Centred 0.06 out
        // and 0.16 wide, it reaches 0.14 from the axis, well clear of the handle's radius of about
        // 0.04.
        bat.Append(Block({0.16f, 0.16f, 0.02f}, Rgb(90, 200, 90)),
                   Place({0.06f * std::cos(angle), 0.5f, 0.06f * std::sin(angle)},
                         {0, -angle * RadToDeg, 0}));
    }
}

void AddStars(Mesh& bat) {
    for (int i = 0; i < 10; ++i) {
        // Two rows of five, the upper one turned by 0.6 radians, nearly half the 72 degree
        // spacing, so its stars sit between those below.
        const float angle = 2.0f * Pi * static_cast<float>(i) / 5.0f + (i >= 5 ? 0.6f : 0.0f);
        const Vec3 out{std::cos(angle), 0, std::sin(angle)};
        // A star faces −Z before it is turned; the extra 90 degrees make it face away from the
        // axis. 0.092 is the barrel's widest radius, so the stars lie on the surface.
        bat.Append(Star(0.03f, 0.013f, 0.01f, Rgb(250, 250, 250)),
                   Matrix4::TRS(out * 0.092f + Vec3{0, i >= 5 ? 1.1f : 1.0f, 0},
                                Quat::Euler(0, -(angle * RadToDeg + 90.0f), 0), Vec3::One()));
    }
}

// The glowing rings and tip of the sci-fi bat, drawn unlit beside it.
Mesh RickGlow() {
    Mesh glow;
    for (const float y : {0.62f, 0.8f, 0.98f}) {
        // Each radius is a little larger than the outline at that height, such as 0.085 against
        // 0.078 at 0.8, so the open tubes are not buried in the bat. Change them along with
        // BatOutline.
        const float r = y < 0.7f ? 0.066f : (y < 0.9f ? 0.085f : 0.097f);
        glow.Append(
            Turned({{r, y - 0.025f}, {r, y + 0.025f}}, 14, Rgb(60, 255, 230), false, false));
    }
    glow.Append(Ball(0.075f, Rgb(120, 255, 80), 8, 5), {0, 1.2f, 0});
    return glow;
}

Mesh BatMesh(int batId) {
    // No caps are needed, as the outline starts and ends at radius 0 and closes itself.
    Mesh bat = Turned(BatOutline(), 14, BatPaint(batId), false, false);
    switch (batId) {
        case Flaming:
            AddFlameTongues(bat);
            break;
        case Rick:
            AddFins(bat);
            break;
        case Usa:
            AddStars(bat);
            break;
        case Sweet:
            bat.Append(Ball(0.1f, Rgb(140, 220, 255), 8, 5), {0, 1.2f, 0});
            break;
        default:
            break;
    }
    return bat;
}

MeshPtr Thickened(Mesh mesh) {
    // Widens across the axis only: the barrel's 0.092 becomes about 0.124 while the length stays.
    // It has to come after the extra parts are appended, so they keep their place on the surface,
    // and before the mesh is frozen.
    mesh.Transform(Place({}, {}, {BatThicknessScale, 1.0f, BatThicknessScale}));
    return Freeze(std::move(mesh));
}

// Only the bats in a hand or a shop stay in memory, close and far; one is made again when it is
// next wanted.
MeshPtr SharedBatMesh(int batId, Detail detail) {
    static std::array<std::array<std::weak_ptr<const Mesh>, BatCount>, 2> made;
    // Needs an id already checked, since an id of 0 would index out of the array.
    std::weak_ptr<const Mesh>& slot =
        made[detail == Detail::Close ? 0 : 1][static_cast<std::size_t>(batId - 1)];
    if (MeshPtr shared = slot.lock()) {
        return shared;
    }
    // Must stand before BatMesh runs, because round parts take the detail in force when they are
    // made.
    const DetailScope cut(detail);
    MeshPtr mesh = Thickened(BatMesh(batId));
    // The slot does not own the mesh; the local pointer keeps it alive until the caller has it.
    slot = mesh;
    return mesh;
}

}  // namespace

std::vector<Ring> BatOutline() {
    const std::vector<Ring> outline{
        {0.0f, 0.0f},    {0.062f, 0.0f},  {0.066f, 0.03f}, {0.036f, 0.07f}, {0.034f, 0.42f},
        {0.04f, 0.52f},  {0.058f, 0.66f}, {0.078f, 0.8f},  {0.09f, 0.94f},  {0.092f, 1.08f},
        {0.084f, 1.16f}, {0.05f, 1.2f},   {0.0f, 1.205f}};
    // Finer rings along the grip and the barrel, so stripes and flames have room.
    std::vector<Ring> rings;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        // Spans taller than 0.1 are cut in four: 0.52 to 0.66 yields rings at 0.52, 0.555, 0.59
        // and 0.625, and the next span supplies 0.66. The last point starts no span, so it is
        // added after the loop.
        const int cuts = outline[i + 1].height - outline[i].height > 0.1f ? 4 : 1;
        for (int c = 0; c < cuts; ++c) {
            const float t = static_cast<float>(c) / static_cast<float>(cuts);
            rings.push_back({outline[i].radius + (outline[i + 1].radius - outline[i].radius) * t,
                             outline[i].height + (outline[i + 1].height - outline[i].height) * t});
        }
    }
    rings.push_back(outline.back());
    return rings;
}

TurnedPaint BatPaint(int batId) {
    // Sweet has no case of its own and gets its candy paint from the default.
    switch (CheckedBatId(batId)) {
        case Brown:
            return Wood();
        case Purple:
            return Plain(Rgb(140, 60, 205), GripBlack, GripWhite);
        case Blue:
            return Plain(Rgb(40, 115, 235), GripWhite, Rgb(20, 40, 120));
        case Red:
            return Plain(Rgb(225, 30, 40), GripBlack, GripWhite);
        case White:
            return Plain(Rgb(248, 248, 248), Rgb(210, 30, 40), Rgb(210, 30, 40));
        case Flaming:
            return Flames();
        case Golden:
            return Gold();
        case Fire:
            return Blaze();
        case Rick:
            return Metal();
        case Rainbow:
            return Bands();
        case Usa:
            return StarsAndStripes();
        default:
            return Candy();
    }
}

void BuildBat(SceneObject& root, int batId) {
    const int id = CheckedBatId(batId);
    MeshRenderer& renderer = AddRenderer(root, SharedBatMesh(id, Detail::Close),
                                         id == Fire ? GlowMaterial() : PaintedMaterial());
    // A unit of a bat in the hand is BatScaleInHand of its figure's: it is seen afar with it.
    renderer.SetFarMesh(SharedBatMesh(id, Detail::Far),
                        SkinnedMeshRenderer::FarBelowPixelsPerUnit * BatScaleInHand);
    if (id == Rick) {
        // Unlike the bat meshes, this one is held for good once made. It is a child with its own
        // renderer because it needs the unlit material while the bat stays lit, and it is
        // thickened alike so the rings still fit.
        static const MeshPtr glow = Thickened(RickGlow());
        AddRenderer(AddChild(root, "Glow"), glow, GlowMaterial());
    }
}

}  // namespace Crashyard::Art
