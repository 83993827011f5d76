/*
 * Builds the apartment block the match is played against, from box-like parts merged into three
 * shared meshes: tinted walls, trim in fixed colours and upper-floor glass. The front wall lies at
 * z = 0 and faces −Z, the ground is y = 0 and x = 0 is the middle, so parts in front of the wall
 * have negative z. BuildBuilding hangs the meshes under the root and returns a rig with the body
 * and two window start points. No windows are drawn here between the ground floor and GridTop, the
 * stretch left to the match's grids.
 */
#include <memory>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

constexpr float WindowWidth = 17.92f;
constexpr float WindowHeight = 7.093f;
// Four windows make 71.68, of which the player and the bot each have two, 35.84 wide.
constexpr float GridWidth = 4 * WindowWidth;  // the bonus grid: both sides together
constexpr float FacadeWidth = GridWidth + 14.0f;
constexpr float GroundFloorHeight = 15.0f;
// 15 + 70.93 = 85.93: ten rows of windows above the ground floor.
constexpr float GridTop = GroundFloorHeight + 10 * WindowHeight;
constexpr float BuildingHeight = 150.0f;
constexpr float BuildingDepth = 50.0f;
// Eight rows end at 85.93 + 1.2 + 56.74 = 143.87, below the cornice that starts at 147.8. A ninth
// would run past the roof at 150.
constexpr int UpperRows = 8;

// The walls, ledges and pilasters: painted white and light grey so the building's colour of
// the match tints them.
Mesh Walls() {
    const ColorRgba wall = Rgb(255, 255, 255);
    const ColorRgba ledge = Rgb(205, 205, 205);
    const ColorRgba pilaster = Rgb(228, 228, 228);
    Mesh walls = Block({FacadeWidth, BuildingHeight, BuildingDepth}, wall);
    // Blocks are centred on their origin, so this puts the base on the ground and the front at z =
    // 0. It must come before the appends, as it moves whatever the mesh already holds.
    walls.Transform(Place({0, BuildingHeight * 0.5f, BuildingDepth * 0.5f}));
    for (const float side : {-1.0f, 1.0f}) {
        walls.Append(Block({3.0f, BuildingHeight, 1.2f}, pilaster),
                     {side * (FacadeWidth * 0.5f - 1.5f), BuildingHeight * 0.5f, -0.6f});
    }
    walls.Append(Block({FacadeWidth + 1.0f, 3.0f, 1.6f}, ledge), {0, 1.5f, -0.8f});
    walls.Append(Block({FacadeWidth + 1.0f, 1.3f, 1.4f}, ledge),
                 {0, GroundFloorHeight - 0.6f, -0.7f});
    walls.Append(Block({FacadeWidth + 1.0f, 1.1f, 1.4f}, ledge), {0, GridTop + 0.6f, -0.7f});
    walls.Append(Block({FacadeWidth + 3.0f, 2.2f, 3.0f}, ledge), {0, BuildingHeight - 1.1f, -1.0f});
    walls.Append(Block({FacadeWidth + 1.5f, 3.0f, 1.5f}, pilaster),
                 {0, BuildingHeight + 1.5f, 0.3f});
    // Starts at 1 because these ledges run between rows: seven for eight rows. The 1.2 added to
    // GridTop leaves room for the ledge above the grid, which ends at 87.08.
    for (int row = 1; row < UpperRows; ++row) {
        walls.Append(Block({GridWidth, 0.5f, 0.8f}, ledge),
                     {0, GridTop + 1.2f + WindowHeight * row, -0.4f});
    }
    return walls;
}

// What keeps its own colours: the shop front at street level, the window frames of the upper
// floors, the pavement and the things on the roof.
Mesh Trim() {
    const ColorRgba frame = Rgb(238, 238, 242);
    const ColorRgba shopGlass = Rgb(40, 60, 90);
    const ColorRgba door = Rgb(120, 70, 40);
    Mesh trim;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * 20.0f;
        trim.Append(Block({26.0f, 9.0f, 0.3f}, shopGlass), {x, 7.2f, -0.2f});
        trim.Append(Block({27.0f, 0.6f, 0.8f}, frame), {x, 11.9f, -0.4f});
        trim.Append(Block({27.0f, 0.6f, 0.8f}, frame), {x, 2.9f, -0.4f});
        // Five posts 6.5 apart run from -13 to 13, so the outer two stand on the edges of the 26
        // wide glass.
        for (int post = -2; post <= 2; ++post) {
            trim.Append(Block({0.5f, 9.0f, 0.6f}, frame), {x + post * 6.5f, 7.4f, -0.35f});
        }
        // A striped awning over each shop window.
        for (int stripe = 0; stripe < 9; ++stripe) {
            // Nine stripes of 3 cover the 27 of the frame, and the odd count makes both ends red.
            const ColorRgba color = stripe % 2 ? Rgb(250, 250, 250) : Rgb(220, 50, 50);
            trim.Append(Block({3.0f, 0.3f, 3.4f}, color),
                        Place({x - 12.0f + stripe * 3.0f, 13.0f, -1.7f}, {-25, 0, 0}));
        }
    }
    trim.Append(Block({7.0f, 11.5f, 0.4f}, door), {0, 5.75f, -0.25f});
    trim.Append(Block({8.2f, 0.7f, 1.0f}, frame), {0, 11.8f, -0.5f});
    trim.Append(Ball(0.35f, Rgb(255, 210, 60), 6, 4), {2.5f, 5.5f, -0.6f});
    // Upper floors: frames of windows like the ones the match breaks.
    for (int row = 0; row < UpperRows; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The middle of a window: the columns fall at x = -26.88, -8.96, 8.96 and 26.88, and
            // row 0 at about y = 90.68. UpperGlass works out the same x and y, so a change here
            // must be made there too or the panes leave their frames.
            const Vec3 at{-GridWidth * 0.5f + WindowWidth * (column + 0.5f),
                          GridTop + 1.2f + WindowHeight * (row + 0.5f), -0.35f};
            trim.Append(Block({WindowWidth - 0.8f, 0.5f, 0.5f}, frame),
                        at + Vec3{0, WindowHeight * 0.5f - 0.55f, 0});
            trim.Append(Block({WindowWidth - 0.8f, 0.5f, 0.5f}, frame),
                        at + Vec3{0, -WindowHeight * 0.5f + 0.55f, 0});
            // Left, middle and right uprights, so each frame holds two panes' width.
            for (const float side : {-1.0f, 0.0f, 1.0f}) {
                trim.Append(Block({0.5f, WindowHeight - 1.0f, 0.5f}, frame),
                            at + Vec3{side * (WindowWidth * 0.5f - 0.65f), 0, 0});
            }
        }
    }
    // The pavement in front, with its kerb.
    trim.Append(Block({FacadeWidth + 40.0f, 0.5f, 12.0f}, Rgb(175, 175, 180)), {0, 0.25f, -6.0f});
    // 0.7 high against the pavement's 0.5, so the kerb stands 0.2 above it along the street edge.
    trim.Append(Block({FacadeWidth + 40.0f, 0.7f, 0.8f}, Rgb(140, 140, 146)), {0, 0.35f, -12.0f});
    // A water tower on the roof.
    const ColorRgba wood = Rgb(150, 95, 60);
    // The middle of the tank, whose body reaches 4 down and 4 up from here. The legs run from 149
    // to 155, so their feet sink 1 into the roof and their tops meet the tank.
    const Vec3 tower{24.0f, BuildingHeight + 9.0f, 18.0f};
    trim.Append(Turned({{5.0f, -4.0f}, {5.2f, 4.0f}}, 10, wood), tower);
    trim.Append(Mesh::Cone(5.8f, 3.5f, 10).Paint(Rgb(90, 90, 100)), tower + Vec3{0, 4.0f, 0});
    for (const float dx : {-3.5f, 3.5f}) {
        for (const float dz : {-3.5f, 3.5f}) {
            trim.Append(Block({0.6f, 6.0f, 0.6f}, Rgb(70, 70, 76)), tower + Vec3{dx, -7.0f, dz});
        }
    }
    trim.Append(
        Beam({-28.0f, BuildingHeight, 10.0f}, {-28.0f, BuildingHeight + 22.0f, 10.0f}, 0.5f, 5)
            .Paint(Rgb(90, 90, 96)));
    // Centred 0.5 above the mast's end with a radius of 0.8, so it covers the tip.
    trim.Append(Ball(0.8f, Rgb(240, 40, 40), 6, 4), {-28.0f, BuildingHeight + 22.5f, 10.0f});
    trim.Append(Block({8.0f, 4.0f, 6.0f}, Rgb(200, 200, 206)),
                {-10.0f, BuildingHeight + 2.0f, 8.0f});
    return trim;
}

// The upper floors' glass, one mesh of panes sharing the window glass picture.
Mesh UpperGlass() {
    Mesh glass;
    for (int row = 0; row < UpperRows; ++row) {
        for (int column = 0; column < 4; ++column) {
            // At z = -0.15 the panes lie in front of the wall, which would hide them otherwise,
            // and behind the frames' front at -0.6.
            glass.Append(Picture(WindowWidth - 0.6f, WindowHeight - 0.6f),
                         {-GridWidth * 0.5f + WindowWidth * (column + 0.5f),
                          GridTop + 1.2f + WindowHeight * (row + 0.5f), -0.15f});
        }
    }
    return glass;
}

// Made on the first call and shared by every building, so a change to it would show on all of
// them. Being unlit, the glass keeps its brightness whatever the light.
const MaterialPtr& UpperGlassMaterial() {
    static const MaterialPtr material = [] {
        auto glass = std::make_shared<Material>("UpperGlass");
        glass->SetTexture(Material::BaseMap, WholeGlassTexture());
        glass->SetColor(Material::BaseColor, {0.82f, 0.86f, 0.95f, 1});
        glass->SetUnlit(true);
        return glass;
    }();
    return material;
}

}  // namespace

std::vector<ColorRgba> BuildingColors() {
    // The first colour is the one a new building wears until it is repainted, so the list must not
    // be empty.
    return {Rgb(205, 92, 70),   Rgb(236, 200, 140), Rgb(90, 170, 170),  Rgb(245, 225, 190),
            Rgb(130, 170, 220), Rgb(240, 150, 130), Rgb(150, 200, 150), Rgb(180, 150, 210)};
}

BuildingRig BuildBuilding(SceneObject& root) {
    // The meshes are made once and shared by all buildings; only the wall material below is made
    // anew on each call.
    static const MeshPtr walls = Freeze(Walls());
    static const MeshPtr trim = Freeze(Trim());
    static const MeshPtr upperGlass = Freeze(UpperGlass());

    SceneObject& body = AddChild(root, "Body");
    // Each building gets its own material: the match paints it a colour of its own.
    auto material = std::make_shared<Material>("Building");
    material->SetColor(Material::BaseColor, BuildingColors().front());
    AddRenderer(body, walls, material).SetScenery(true);
    // Uses the default painted material rather than the building's own, so repainting the walls
    // leaves the trim as it is.
    AddRenderer(AddChild(root, "Trim"), trim).SetScenery(true);
    MeshRenderer& glass =
        AddRenderer(AddChild(root, "UpperGlass"), upperGlass, UpperGlassMaterial());
    glass.SetCastShadows(false);
    glass.SetScenery(true);

    // The grids hang just in front of the wall so their frames stand out of it.
    SceneObject& player =
        AddChild(root, "PlayerWindowStartPoint", {-GridWidth * 0.5f, GridTop, -0.3f});
    // Starts at the middle of the facade, where the player's two columns end: -35.84 + 2 * 17.92 =
    // 0.
    SceneObject& bot = AddChild(root, "BotWindowStartPoint", {0, GridTop, -0.3f});

    BuildingRig rig;
    rig.body = Ref<SceneObject>(&body);
    rig.playerWindowStartPoint = Ref<SceneObject>(&player);
    rig.botWindowStartPoint = Ref<SceneObject>(&bot);
    return rig;
}

}  // namespace Crashyard::Art
