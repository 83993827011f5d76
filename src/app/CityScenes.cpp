#include "app/CityScenes.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace Crashyard {

using namespace Platform;

namespace {

// The yard of the match (building, batters, pitchers, camera) that no city may build on, in
// world units around the building at the origin; the camera looks along +Z from z = -158.
constexpr float YardHalfWidth = 70.0f;
constexpr float YardFront = -200.0f;
constexpr float YardBack = 30.0f;
constexpr float BlockSize = 36.0f;
constexpr float StreetWidth = 14.0f;
constexpr int GridRadius = 6;  // blocks from the centre in each direction

// What makes one city unlike the others.
struct CityStyle {
    const char* name;
    std::vector<ColorRgba> facades;
    ColorRgba street;
    ColorRgba foliage;
    float minHeight;
    float maxHeight;
    int treesPerBlock;
    std::uint32_t seed;
};

const std::vector<CityStyle>& Styles() {
    static const std::vector<CityStyle> styles = {
        {"Downtown",
         {{0.62f, 0.66f, 0.72f, 1},
          {0.48f, 0.55f, 0.66f, 1},
          {0.78f, 0.74f, 0.68f, 1},
          {0.36f, 0.42f, 0.52f, 1}},
         {0.3f, 0.31f, 0.33f, 1},
         {0.25f, 0.55f, 0.3f, 1},
         40.0f,
         160.0f,
         1,
         11u},
        {"Harbour",
         {{0.86f, 0.52f, 0.38f, 1},
          {0.95f, 0.84f, 0.6f, 1},
          {0.55f, 0.7f, 0.78f, 1},
          {0.9f, 0.9f, 0.86f, 1}},
         {0.38f, 0.35f, 0.32f, 1},
         {0.32f, 0.6f, 0.28f, 1},
         14.0f,
         50.0f,
         2,
         23u},
        {"Suburbs",
         {{0.93f, 0.88f, 0.78f, 1},
          {0.74f, 0.82f, 0.66f, 1},
          {0.9f, 0.7f, 0.62f, 1},
          {0.8f, 0.8f, 0.9f, 1}},
         {0.42f, 0.42f, 0.4f, 1},
         {0.2f, 0.5f, 0.22f, 1},
         8.0f,
         22.0f,
         4,
         37u},
    };
    return styles;
}

// A fixed hash, so a city looks the same at every load and never draws from the game's random
// numbers (which would change the matches of a seeded run).
float Noise(std::uint32_t seed, int a, int b, int salt) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(a) * 0x85EBCA6Bu;
    h ^= static_cast<std::uint32_t>(b) * 0xC2B2AE35u;
    h ^= static_cast<std::uint32_t>(salt) * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

bool IsInYard(float x, float z, float halfExtent) {
    return std::abs(x) - halfExtent < YardHalfWidth && z + halfExtent > YardFront &&
           z - halfExtent < YardBack;
}

// A city's meshes, faceted, ready to be put into its scene.
struct CityMeshes {
    MeshPtr streets;
    MeshPtr buildings;
    MeshPtr trees;
};

void AddMeshObject(Engine& engine, Scene& scene, const char* name, MeshPtr mesh, bool castShadows) {
    SceneObject& object = engine.CreateObjectInScene(name, scene);
    auto& renderer = object.AddBehaviour<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    auto material = std::make_shared<Material>(name);
    material->SetColor(Material::BaseColor, ColorRgba::White());
    renderer.SetSharedMaterial(material);
    renderer.SetCastShadows(castShadows);
    renderer.SetScenery(true);
}

void AddBlock(const CityStyle& style, int column, int row, Vec3 centre, Mesh& buildings,
              Mesh& trees) {
    // Two to four buildings share a block, each with its own height and facade.
    const int count = 2 + static_cast<int>(Noise(style.seed, column, row, 1) * 2.99f);
    const float lot = BlockSize / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float height = style.minHeight + (style.maxHeight - style.minHeight) *
                                                   Noise(style.seed, column, row, 10 + i);
        const ColorRgba facade = style.facades[static_cast<std::size_t>(
            std::lround(Noise(style.seed, column, row, 20 + i) *
                        static_cast<float>(style.facades.size() - 1)))];
        const float x = centre.x - BlockSize / 2 + lot * (static_cast<float>(i) + 0.5f);
        buildings.Append(Mesh::Box({lot * 0.9f, height, BlockSize * 0.8f}).Paint(facade),
                         Vec3{x, height / 2, centre.z});
        // A darker roof edge makes each building read as one piece from far away.
        const ColorRgba roof{facade.r * 0.7f, facade.g * 0.7f, facade.b * 0.7f, 1};
        buildings.Append(Mesh::Box({lot * 0.92f, 1.2f, BlockSize * 0.82f}).Paint(roof),
                         Vec3{x, height + 0.6f, centre.z});
    }
    for (int t = 0; t < style.treesPerBlock; ++t) {
        const float along = (Noise(style.seed, column, row, 40 + t) - 0.5f) * BlockSize;
        const Vec3 spot{centre.x + along, 0, centre.z - BlockSize / 2 - StreetWidth * 0.25f};
        trees.Append(Mesh::Cylinder(0.6f, 4.0f, 6).Paint({0.45f, 0.3f, 0.18f, 1}),
                     spot + Vec3{0, 2, 0});
        trees.Append(Mesh::Sphere(3.0f, 7, 5).Paint(style.foliage), spot + Vec3{0, 6, 0});
    }
}

// Needs no engine, so it is made beside the frames while the city loads.
CityMeshes MakeCity(const CityStyle& style) {
    Mesh buildings;
    Mesh trees;
    const float pitch = BlockSize + StreetWidth;
    for (int column = -GridRadius; column <= GridRadius; ++column) {
        for (int row = -GridRadius; row <= GridRadius; ++row) {
            const Vec3 centre{static_cast<float>(column) * pitch, 0,
                              YardBack + static_cast<float>(row) * pitch};
            if (IsInYard(centre.x, centre.z, BlockSize / 2)) {
                continue;
            }
            AddBlock(style, column, row, centre, buildings, trees);
        }
    }
    const float extent = pitch * (2 * GridRadius + 1);
    Mesh streets = Mesh::Plane(extent, extent).Paint(style.street);
    streets.Transform(Matrix4::Translation({0, -0.1f, YardBack}));
    const auto faceted = [](Mesh& mesh) {
        return std::make_shared<const Mesh>(std::move(mesh.Faceted()));
    };
    return {faceted(streets), faceted(buildings), faceted(trees)};
}

SceneBuild PutCityTogether(const CityMeshes& city) {
    return [city](Engine& engine, Scene& scene) {
        AddMeshObject(engine, scene, "Streets", city.streets, false);
        AddMeshObject(engine, scene, "Buildings", city.buildings, true);
        AddMeshObject(engine, scene, "Trees", city.trees, true);
    };
}

}  // namespace

const std::vector<std::string>& CitySceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const CityStyle& style : Styles()) {
            all.emplace_back(std::string("City/") + style.name);
        }
        return all;
    }();
    return names;
}

void RegisterCityScenes(SceneManager& scenes) {
    for (std::size_t i = 0; i < Styles().size(); ++i) {
        SceneRecipe recipe;
        recipe.loadFrames = 12;
        recipe.prepare = [i] { return PutCityTogether(MakeCity(Styles()[i])); };
        scenes.Register(CitySceneNames()[i], std::move(recipe));
    }
}

}  // namespace Crashyard
