/*
 * Checks the generated pictures, sounds, effects, windows and buildings of a match. Pictures are
 * reduced to a hash of their pixels and put in a set, so two that look alike show up as a set that
 * is too small. Scene objects are built through templates in an engine local to each test, and
 * effects are run by stepping that engine. Several checks compare pointers, to make sure that an
 * asset is made once and then shared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "app/art/MatchArt.h"
#include "platform/Engine.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/Text3D.h"

using namespace Platform;
using namespace Crashyard::Art;

namespace {

// Takes a plain function pointer, so only a lambda that captures nothing can be passed. The object
// lives in the engine, which has to outlast the returned reference.
SceneObject& Built(Engine& engine, void (*build)(SceneObject&)) {
    const TemplatePtr templ = MakeTemplate("Built", build);
    return engine.Instantiate(*templ);
}

// A fingerprint of a picture's pixels: two pictures that differ anywhere differ here.
std::uint64_t Pixels(const TexturePtr& texture) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint8_t byte : texture->Pixels()) {
        // The hash is multiplied after each byte, so the same bytes in another order give another
        // result. Overflow simply wraps, as the type is unsigned. Width and height are not part of
        // it.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

// Each bat must start at its own origin and reach 1.2 up, give or take 0.12, so that it sits right
// in a hand that holds it by the handle.
TEST(ArtBats, EveryBatStandsAlongUpFromItsHandleAndLooksItsOwn) {
    Engine engine;
    std::set<std::uint64_t> pictures;
    for (int bat = 1; bat <= BatCount; ++bat) {
        SCOPED_TRACE(BatName(bat));
        SceneObject& root = engine.CreateObject(BatName(bat));
        BuildBat(root, bat);
        const MeshRenderer* renderer = root.GetBehaviour<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const MeshBounds bounds = renderer->SharedMesh()->Bounds();
        EXPECT_NEAR(bounds.min.y, 0.0f, 0.01f);
        EXPECT_NEAR(bounds.max.y, 1.2f, 0.12f);
        EXPECT_LT(bounds.Size().x, 0.6f);
        const TexturePtr picture = BatPicture(bat);
        ASSERT_EQ(picture->width, picture->height);
        pictures.insert(Pixels(picture));
    }
    // A set drops duplicates, so two bats with the same picture would leave it one short of
    // BatCount.
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(BatCount));
}

TEST(ArtPortraits, EverySkinHasAPictureOfItsOwn) {
    std::set<std::uint64_t> portraits;
    for (int skin = 1; skin <= SkinCount; ++skin) {
        const TexturePtr portrait = SkinPortrait(skin);
        ASSERT_EQ(portrait->width, portrait->height);
        EXPECT_EQ(portrait->GetPixel(0, 0).a, 0.0f);  // round: the corners are see-through
        EXPECT_EQ(portrait, SkinPortrait(skin));      // made once
        portraits.insert(Pixels(portrait));
    }
    EXPECT_EQ(portraits.size(), static_cast<std::size_t>(SkinCount));
}

// Dark pixels measure the size of a hole. The cracked pictures are measured first to find the
// largest crack, and each shattered one must then beat it.
TEST(ArtGlass, WholeCrackedAndShatteredGlassAreAllDifferentPictures) {
    const TexturePtr whole = WholeGlassTexture();
    const std::vector<TexturePtr> cracked = CrackedGlassTextures();
    const std::vector<TexturePtr> shattered = PerfectCrackTextures();
    ASSERT_GE(cracked.size(), 3u);
    ASSERT_GE(shattered.size(), 3u);
    std::set<std::uint64_t> distinct{Pixels(whole)};
    const auto darkPixels = [](const TexturePtr& texture) {
        int dark = 0;
        for (int y = 0; y < texture->height; ++y) {
            for (int x = 0; x < texture->width; ++x) {
                const ColorRgba c = texture->GetPixel(x, y);
                // The comparison adds 1 or 0. Channels of 0.1 each sum to 0.3 and count as dark,
                // while 0.3 each sum to 0.9 and do not. Alpha is left out.
                dark += c.r + c.g + c.b < 0.6f;
            }
        }
        return dark;
    };
    int largestCrack = 0;
    for (const TexturePtr& texture : cracked) {
        EXPECT_EQ(texture->width, whole->width);
        EXPECT_EQ(texture->height, whole->height);
        largestCrack = std::max(largestCrack, darkPixels(texture));
        distinct.insert(Pixels(texture));
    }
    for (const TexturePtr& texture : shattered) {
        // A perfect hit blows a bigger hole than any plain crack.
        EXPECT_GT(darkPixels(texture), largestCrack);
        distinct.insert(Pixels(texture));
    }
    EXPECT_EQ(darkPixels(whole), 0);
    // The one stands for the whole pane. With three cracked and three shattered pictures there
    // must be seven different hashes, so no picture may repeat within a group or across them.
    EXPECT_EQ(distinct.size(), 1 + cracked.size() + shattered.size());
}

TEST(ArtSounds, EverySoundIsAudibleShortAndInRange) {
    for (const AudioClipPtr& clip :
         {BatHitSound(), BombSound(), BreakingWindowSound(), ExplosionSound()}) {
        SCOPED_TRACE(clip->name);
        ASSERT_GT(clip->SampleCount(), 0u);
        EXPECT_GT(clip->Length(), 0.1f);
        EXPECT_LT(clip->Length(), 2.0f);
        float peak = 0.0f;
        for (const float sample : clip->samples) {
            // Has to come before the peak is taken: std::max keeps the old peak when the sample is
            // not a number, so such a sample would go unnoticed.
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
    }
    // Equal pointers show that the clip is made once and handed out again.
    EXPECT_EQ(BatHitSound(), BatHitSound());
}

// Only the ball itself may be visible on a new rig. The bomb and the three trails have to start
// inactive, and each trail must carry a particle effect ready to be switched on.
TEST(ArtBall, TheBombAndTheTrailsWaitHiddenForTheFlight) {
    Engine engine;
    BallRig rig;
    const TemplatePtr templ =
        MakeTemplate("Ball", [&rig](SceneObject& root) { rig = BuildBall(root); });
    engine.Instantiate(*templ);
    ASSERT_TRUE(rig.ballObject && rig.bombObject && rig.pitchTrail && rig.perfectHitTrail &&
                rig.bonusGamePitchTrail);
    EXPECT_TRUE(rig.ballObject->ActiveSelf());
    for (const auto& hidden :
         {rig.bombObject, rig.pitchTrail, rig.perfectHitTrail, rig.bonusGamePitchTrail}) {
        EXPECT_FALSE(hidden->ActiveSelf()) << hidden->Name();
    }
    for (const auto& trail : {rig.pitchTrail, rig.perfectHitTrail, rig.bonusGamePitchTrail}) {
        EXPECT_NE(trail->GetBehaviour<ParticleEffect>(), nullptr) << trail->Name();
    }
}

// Spawns each effect once and steps the engine 5 * 60 = 300 times. An idle count of one means that
// the single instance has gone back to the pool by itself, and zero for the smoke means that it is
// still out.
TEST(ArtEffects, OneShotsGoBackToThePoolByThemselvesAndTheSmokeStays) {
    Engine engine;
    for (const TemplatePtr& effect :
         {HitEffectTemplate(), BombExplosionTemplate(), PerfectExplosionTemplate()}) {
        SCOPED_TRACE(effect->name);
        engine.Pool().Spawn(effect, {0, 10, 0}, Quat::Identity());
        for (int frame = 0; frame < 5 * 60; ++frame) {
            engine.StepFixed();
        }
        EXPECT_EQ(engine.Pool().IdleCount(*effect), 1u);
    }
    engine.Pool().Spawn(PerfectSmokeTemplate(), {0, 10, 0}, Quat::Identity());
    for (int frame = 0; frame < 5 * 60; ++frame) {
        engine.StepFixed();
    }
    EXPECT_EQ(engine.Pool().IdleCount(*PerfectSmokeTemplate()), 0u);
}

// The splinters are instantiated directly and not spawned from the pool, so none of their effects
// may be set to return there. They must not loop either.
TEST(ArtEffects, SplintersNeverAskThePoolToTakeThemBack) {
    Engine engine;
    SceneObject& splinters = engine.Instantiate(*BrokenGlassTemplate());
    for (const ParticleEffect* effect : splinters.GetBehavioursInChildren<ParticleEffect>()) {
        EXPECT_FALSE(effect->Settings().returnToPoolWhenDone);
        EXPECT_FALSE(effect->Settings().looping);
    }
}

TEST(ArtWindow, APaneOfWholeGlassTheSizeOfAWindowWithHiddenPoints) {
    Engine engine;
    SceneObject& window = Built(engine, [](SceneObject& root) { BuildWindow(root); });
    SceneObject* glass = window.Find("Glass");
    ASSERT_NE(glass, nullptr);
    const MeshRenderer* pane = glass->GetBehaviour<MeshRenderer>();
    ASSERT_NE(pane, nullptr);
    // The pane must use the shared whole-glass texture itself, as the pointers are compared, and
    // not a copy that looks the same.
    EXPECT_EQ(pane->DrawnMaterial()->GetTexture(Material::BaseMap), WholeGlassTexture());
    const Vec3 size = pane->SharedMesh()->Bounds().Size();
    // The same width and height reappear in the building test as the spacing of its window grid.
    EXPECT_NEAR(size.x, 17.92f, 1e-3f);
    EXPECT_NEAR(size.y, 7.093f, 1e-3f);
    SceneObject* points = window.Find("PointText");
    ASSERT_NE(points, nullptr);
    EXPECT_FALSE(points->ActiveSelf());
    EXPECT_NE(points->GetBehaviour<Text3D>(), nullptr);
}

TEST(ArtBuilding, TwoGridsSideBySideAndAColourOfItsOwnPerBuilding) {
    Engine engine;
    BuildingRig first;
    BuildingRig second;
    const TemplatePtr templ = MakeTemplate("Building", [&](SceneObject& root) {
        (first.body ? second : first) = BuildBuilding(root);
    });
    engine.Instantiate(*templ);
    engine.Instantiate(*templ);
    ASSERT_TRUE(first.body && first.playerWindowStartPoint && first.botWindowStartPoint);
    // The bot's grid starts where the player's two columns end: the bonus grid's four fit.
    const Vec3 gap =
        first.botWindowStartPoint->Position() - first.playerWindowStartPoint->Position();
    // Two columns of 17.92 make 35.84 between the start points, so the player's windows end where
    // the bot's begin.
    EXPECT_NEAR(gap.x, 2 * 17.92f, 1e-3f);
    EXPECT_NEAR(gap.y, 0.0f, 1e-4f);
    EXPECT_LT(first.playerWindowStartPoint->Position().z, 0.0f);
    // The grids hang on the building's front, ten rows down from the start points.
    EXPECT_GT(first.playerWindowStartPoint->Position().y - 10 * 7.093f, 0.0f);

    // Paints the first building's shared material red. If both buildings used one material, the
    // second would read back red as well.
    first.body->GetBehaviour<MeshRenderer>()->SharedMaterial()->SetColor(Material::BaseColor,
                                                                         {1, 0, 0, 1});
    EXPECT_NE(
        second.body->GetBehaviour<MeshRenderer>()->SharedMaterial()->GetColor(Material::BaseColor),
        (ColorRgba{1, 0, 0, 1}));
    EXPECT_GE(BuildingColors().size(), 4u);
}
