/*
 * Fills a scene with the match's models and pictures, stacked in bands from the bottom up:
 * characters, bats, props, windows and a wall of pictures. Each band has its own function, which
 * places named objects through Stand. The heights above the characters are reckoned from three
 * rows of RowHeight, so a change to the number of character rows must be carried through to the
 * other bands and to the camera.
 */
#include "app/art/ArtGallery.h"

#include <memory>
#include <vector>

#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

// With 18 skins this makes three rows, a number that the row heights and the shelf loop below rely
// on.
constexpr int CharactersPerRow = 6;
constexpr float CharacterSpacing = 7.5f;
constexpr float RowHeight = 14.0f;

SceneObject& Stand(Engine& engine, Scene& scene, const char* name, Vec3 at) {
    SceneObject& object = engine.CreateObjectInScene(name, scene);
    object.SetPosition(at);
    return object;
}

// The block is 0.5 thick and centred 0.25 below y, so its top lies exactly at y, where the models
// stand. One mesh of width 1 serves every shelf and is stretched by the object's scale.
void Shelf(Engine& engine, Scene& scene, float y, float width) {
    SceneObject& shelf = Stand(engine, scene, "Shelf", {0, y - 0.25f, 1.0f});
    static const MeshPtr mesh = Freeze(Block({1, 0.5f, 6}, Rgb(120, 130, 150)));
    shelf.SetLocalScale({width, 1, 1});
    AddRenderer(shelf, mesh);
}

void Characters(Engine& engine, Scene& scene) {
    // Skins count from 1, hence the subtraction. Skin 8 falls in row 1, column 1, at x = (1 - 2.5)
    // * 7.5 = -11.25 and y = 14; row 0 is the topmost.
    for (int skin = 1; skin <= SkinCount; ++skin) {
        const int row = (skin - 1) / CharactersPerRow;
        const int column = (skin - 1) % CharactersPerRow;
        const Vec3 at{(static_cast<float>(column) - 2.5f) * CharacterSpacing,
                      static_cast<float>(2 - row) * RowHeight, 0};
        SceneObject& figure = Stand(engine, scene, SkinName(skin), at);
        const CharacterRig rig = BuildCharacter(figure, skin);
        // One figure in each row wears the crown: skins 1, 7 and 13.
        if (column == 0) {
            rig.crown->SetActive(true);
        }
    }
    for (int row = 0; row < 3; ++row) {
        Shelf(engine, scene, static_cast<float>(row) * RowHeight, 48.0f);
    }
}

void Bats(Engine& engine, Scene& scene) {
    // Comes to 43, above the top character row, which stands at 28.
    const float y = 3 * RowHeight + 1.0f;
    // 6.5 is the middle of 1 to 12, so twelve bats spread evenly from x = -19.8 to 19.8.
    for (int bat = 1; bat <= BatCount; ++bat) {
        SceneObject& stand =
            Stand(engine, scene, BatName(bat), {(static_cast<float>(bat) - 6.5f) * 3.6f, y, 0});
        stand.SetLocalScale({4, 4, 4});
        stand.SetLocalEulerAngles({0, 0, -12});
        BuildBat(stand, bat);
    }
    Shelf(engine, scene, y, 48.0f);
}

void Props(Engine& engine, Scene& scene) {
    const float y = 3 * RowHeight + 8.0f;
    BuildGun(Stand(engine, scene, "Gun", {-16, y, 0}));
    SceneObject& ball = Stand(engine, scene, "Ball", {-4, y + 3.0f, 0});
    ball.SetLocalScale({2.5f, 2.5f, 2.5f});
    BuildBall(ball);
    SceneObject& bomb = Stand(engine, scene, "Bomb", {4, y + 3.0f, 0});
    bomb.SetLocalScale({2.5f, 2.5f, 2.5f});
    // Ball and bomb share one rig, so the bomb is shown by swapping which of the two objects is
    // active.
    const BallRig rig = BuildBall(bomb);
    rig.ballObject->SetActive(false);
    rig.bombObject->SetActive(true);
    SceneObject& coin = Stand(engine, scene, "Coin", {15, y + 3.0f, 0});
    coin.SetLocalScale({2, 2, 2});
    BuildCoinImage(coin);
    Shelf(engine, scene, y, 48.0f);
}

// A window of each kind of glass: whole, the plain cracks and the shattered ones.
void Windows(Engine& engine, Scene& scene) {
    std::vector<TexturePtr> glass{WholeGlassTexture()};
    for (const TexturePtr& cracked : CrackedGlassTextures()) {
        glass.push_back(cracked);
    }
    for (const TexturePtr& shattered : PerfectCrackTextures()) {
        glass.push_back(shattered);
    }
    constexpr float Scale = 0.62f;
    constexpr int PerRow = 4;
    for (std::size_t i = 0; i < glass.size(); ++i) {
        const int row = static_cast<int>(i) / PerRow;
        const int column = static_cast<int>(i) % PerRow;
        // Windows fill rows of four from the left, about 11.1 apart across and 4.4 down. Row 0 is
        // the upper one at y = 68.4 and row 1 lies at 64; further rows would go on downwards.
        const Vec3 at{(static_cast<float>(column) - 1.5f) * 17.92f * Scale,
                      3 * RowHeight + 22.0f + static_cast<float>(1 - row) * 7.093f * Scale, 0};
        SceneObject& window = Stand(engine, scene, "Window", at);
        window.SetLocalScale({Scale, Scale, Scale});
        const WindowRig rig = BuildWindow(window);
        rig.glass->GetBehaviour<MeshRenderer>()->Material().SetTexture(Material::BaseMap, glass[i]);
    }
}

// The portraits and bat pictures the screens show, hung up on a wall of pictures.
void Pictures(Engine& engine, Scene& scene) {
    constexpr float Size = 4.2f;
    // One square mesh serves all the pictures, while each gets a material of its own because the
    // texture belongs to the material.
    static const MeshPtr frame = Freeze(Picture(Size, Size));
    const auto hang = [&](const char* name, TexturePtr texture, Vec3 at) {
        SceneObject& picture = Stand(engine, scene, name, at);
        auto material = std::make_shared<Material>(name);
        material->SetTexture(Material::BaseMap, std::move(texture));
        // Unlit, so the sun does not change the picture's colours; transparent, so its see-through
        // parts show what is behind.
        material->SetUnlit(true);
        material->SetTransparent(true);
        AddRenderer(picture, frame, material);
    };
    const float top = 3 * RowHeight + 40.0f;
    // Nine to a row, 4.8 apart, so 18 portraits fill two rows. Skin 10 starts the second at x =
    // -19.2 and y = 82 - 4.8 = 77.2.
    for (int skin = 1; skin <= SkinCount; ++skin) {
        const int row = (skin - 1) / 9;
        const int column = (skin - 1) % 9;
        hang(SkinName(skin), SkinPortrait(skin),
             {(static_cast<float>(column) - 4.0f) * (Size + 0.6f),
              top - static_cast<float>(row) * (Size + 0.6f), 0});
    }
    // Two steps below the top, at 72.4, which is the first free row under the two of portraits.
    for (int bat = 1; bat <= BatCount; ++bat) {
        hang(BatName(bat), BatPicture(bat),
             {(static_cast<float>(bat) - 6.5f) * 3.8f, top - 2 * (Size + 0.6f), 0});
    }
}

}  // namespace

void BuildArtGallery(Engine& engine, Scene& scene) {
    // Looks straight ahead from about half the height of the whole display. Taken as a vertical
    // angle, 50 degrees at a distance of 100 shows some 93 units, enough for everything from the
    // lowest shelf to the pictures' top edge near 84.
    SceneObject& eye = Stand(engine, scene, "Camera", {0, 43, -100});
    eye.SetEulerAngles({0, 0, 0});
    auto& camera = eye.AddBehaviour<Camera>();
    camera.SetFieldOfView(50.0f);
    camera.SetBackgroundColor(Rgb(170, 215, 245));

    SceneObject& sun = Stand(engine, scene, "Sun", {});
    sun.SetEulerAngles({40, 25, 0});
    auto& light = sun.AddBehaviour<Light>();
    light.SetAmbientColor({0.5f, 0.5f, 0.55f, 1});

    Characters(engine, scene);
    Bats(engine, scene);
    Props(engine, scene);
    Windows(engine, scene);
    Pictures(engine, scene);
}

}  // namespace Crashyard::Art
