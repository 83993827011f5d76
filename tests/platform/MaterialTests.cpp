/*
 * Checks that a material stores colours, numbers and textures under ids that names map to, and
 * that a renderer draws either a shared material or a copy of its own. Each change to a material
 * raises its version. Asking a renderer for Material() is what makes the copy, so the tests look
 * through DrawnMaterial(), which leaves things as they are.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Texture.h"

using Platform::ColorRgba;
using Platform::Engine;
using Platform::Material;
using Platform::MeshRenderer;

TEST(Material, PropertiesSetByNameReadBackByIdAndTheOtherWayRound) {
    Material building("Building");
    const ColorRgba red{1, 0, 0, 1};
    building.SetColor("_BaseColor", red);
    EXPECT_EQ(building.GetColor(Material::BaseColor), red);
    // A name and its constant lead to the same id, which is why a value set one way can be read
    // the other.
    EXPECT_EQ(Material::PropertyToId("_BaseColor"), Material::BaseColor);
    EXPECT_NE(Material::BaseColor, Material::BaseMap);

    auto cracked = std::make_shared<Platform::Texture>("Cracked", 4, 4);
    building.SetTexture(Material::BaseMap, cracked);
    EXPECT_EQ(building.GetTexture("_BaseMap"), cracked);

    building.SetFloat("_Smoothness", 0.25f);
    EXPECT_EQ(building.GetFloat(Material::PropertyToId("_Smoothness")), 0.25f);
}

TEST(Material, UnsetPropertiesReadAsNoTintNoNumberAndNoPicture) {
    const Material fresh;
    EXPECT_EQ(fresh.GetColor(Material::BaseColor), ColorRgba::White());
    // An unset colour reads as white, so only HasColor can tell it from one that was set to white.
    EXPECT_FALSE(fresh.HasColor(Material::BaseColor));
    EXPECT_EQ(fresh.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(fresh.GetTexture(Material::BaseMap), nullptr);
}

TEST(Material, EveryChangeTellsTheBackendToUploadAgain) {
    Material glass;
    const auto before = glass.Version();
    glass.SetColor(Material::BaseColor, ColorRgba::Black());
    glass.SetTransparent(true);
    // Each of the two setters raises the version by one, whichever kind of property it changes.
    EXPECT_EQ(glass.Version(), before + 2);
}

// Windows share one glass material; breaking one must not crack the others.
TEST(MeshRenderer, OwnMaterialIsACopyOfTheSharedOneMadeOnFirstUse) {
    Engine engine;
    auto glass = std::make_shared<Material>("Glass");
    glass->SetColor(Material::BaseColor, {0.5f, 0.8f, 1, 0.6f});
    MeshRenderer& broken = engine.CreateObject("Window").AddBehaviour<MeshRenderer>();
    MeshRenderer& whole = engine.CreateObject("Window").AddBehaviour<MeshRenderer>();
    broken.SetSharedMaterial(glass);
    whole.SetSharedMaterial(glass);
    // Compares addresses: until a copy is asked for, the renderer draws the shared object itself.
    EXPECT_EQ(broken.DrawnMaterial(), glass.get());

    auto cracked = std::make_shared<Platform::Texture>("Cracked", 2, 2);
    // This first call makes the copy, with the shared colour in it, and the texture goes only into
    // that copy.
    broken.Material().SetTexture(Material::BaseMap, cracked);
    EXPECT_TRUE(broken.HasOwnMaterial());
    EXPECT_EQ(broken.DrawnMaterial()->GetTexture(Material::BaseMap), cracked);
    EXPECT_EQ(broken.DrawnMaterial()->GetColor(Material::BaseColor),
              glass->GetColor(Material::BaseColor));
    EXPECT_EQ(&broken.Material(), broken.DrawnMaterial());  // made once, then kept
    EXPECT_EQ(glass->GetTexture(Material::BaseMap), nullptr);
    EXPECT_EQ(whole.DrawnMaterial(), glass.get());

    // A new shared material replaces the copy.
    broken.SetSharedMaterial(glass);
    // Setting even the same shared material again drops the copy, and the cracked texture goes
    // with it.
    EXPECT_FALSE(broken.HasOwnMaterial());
    EXPECT_EQ(broken.DrawnMaterial()->GetTexture(Material::BaseMap), nullptr);
}

TEST(MeshRenderer, WithoutASharedMaterialItsOwnStartsFromTheDefaults) {
    Engine engine;
    MeshRenderer& renderer = engine.CreateObject("Coin").AddBehaviour<MeshRenderer>();
    // Without a shared material there is nothing to draw until Material() is called and creates
    // one.
    EXPECT_EQ(renderer.DrawnMaterial(), nullptr);
    renderer.Material().SetColor(Material::BaseColor, {1, 0.8f, 0, 1});
    EXPECT_EQ(renderer.DrawnMaterial()->GetColor(Material::BaseColor), (ColorRgba{1, 0.8f, 0, 1}));
}
