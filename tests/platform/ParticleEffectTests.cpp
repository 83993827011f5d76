#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/Random.h"

using Platform::ColorRgba;
using Platform::Engine;
using Platform::ParticleEffect;
using Platform::SceneObject;

namespace {

struct ParticleEffectTest : ::testing::Test {
    Engine engine;

    // The looks of particles are pinned as a window draws them.
    ParticleEffectTest() { engine.SetPresentationDrawn(true); }

    ParticleEffect& MakeEffect(const char* name, const Platform::ParticleSettings& settings) {
        SceneObject& object = engine.CreateObject(name);
        object.SetActive(false);  // scene data first, like a template
        ParticleEffect& effect = object.AddBehaviour<ParticleEffect>();
        effect.Settings() = settings;
        object.SetActive(true);
        return effect;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFixed();
        }
    }
};

Platform::ParticleSettings Explosion() {
    Platform::ParticleSettings settings;
    settings.looping = false;
    settings.duration = 0.5f;
    settings.burstCount = 12;
    settings.emissionRate = 0.0f;
    settings.startLifetime = 0.4f;
    settings.shape = Platform::ParticleShape::Sphere;
    return settings;
}

}  // namespace

TEST_F(ParticleEffectTest, AOneShotBurstsLivesItsParticlesOutAndFinishesOnce) {
    ParticleEffect& effect = MakeEffect("Explosion", Explosion());
    int finished = 0;
    effect.Finished.Subscribe([&] { ++finished; });
    EXPECT_TRUE(effect.IsPlaying());  // played as it was shown
    EXPECT_EQ(effect.Particles().size(), 12u);

    RunFrames(20);  // 0.33 s: the particles still fly, fading out
    EXPECT_EQ(effect.Particles().size(), 12u);
    EXPECT_LT(effect.Particles().front().color.a, 0.5f);
    RunFrames(20);  // past the duration and every lifetime
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsPlaying());
    RunFrames(5);
    EXPECT_EQ(finished, 1);
}

// Headless, particles only age; the effect must still end on the very frame it ends when drawn,
// since a spent explosion's return to the pool is part of the game. So must one held at its cap,
// where how many are in the air decides whether the next is born and rolls its dice.
TEST(ParticleEffectUndrawn, FinishesOnTheFrameItFinishesWhenDrawn) {
    for (const int cap : {256, 6}) {
        Platform::ParticleSettings settings = Explosion();
        settings.variation = 0.5f;
        settings.emissionRate = 40.0f;
        settings.maxParticles = cap;
        auto framesToFinish = [&](bool drawn) {
            Engine run;
            run.SetPresentationDrawn(drawn);
            SceneObject& object = run.CreateObject("Explosion");
            object.SetActive(false);
            ParticleEffect& effect = object.AddBehaviour<ParticleEffect>();
            effect.Settings() = settings;
            object.SetActive(true);
            int frames = 0;
            while (effect.IsPlaying() && frames < 600) {
                object.SetPosition({static_cast<float>(frames), 0, 0});
                run.StepFixed();
                ++frames;
            }
            return frames;
        };
        const int drawn = framesToFinish(true);
        EXPECT_GT(drawn, 30) << "cap " << cap;
        EXPECT_EQ(framesToFinish(false), drawn) << "cap " << cap;
    }
}

TEST_F(ParticleEffectTest, EmitsAtItsRateAndLoopsWithABurstEachCycle) {
    Platform::ParticleSettings settings;
    settings.duration = 1.0f;
    settings.emissionRate = 30.0f;
    settings.burstCount = 5;
    settings.startLifetime = 10.0f;
    ParticleEffect& effect = MakeEffect("Smoke", settings);
    RunFrames(61);  // just past one cycle: 5 at the start, 30 over it, 5 as the next begins
    EXPECT_EQ(effect.Particles().size(), 40u);
    effect.Stop();
    RunFrames(60);
    EXPECT_EQ(effect.Particles().size(), 40u);  // stopped emitting; the smoke stays up
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, TheStartColourShowsOnParticlesEmittedAfterIt) {
    Platform::ParticleSettings settings;
    settings.emissionRate = 60.0f;
    settings.endTint = ColorRgba::White();  // keeps its colour for the whole life
    ParticleEffect& trail = MakeEffect("PitchTrail", settings);
    const ColorRgba blue{0, 0, 1, 1};
    const ColorRgba red{1, 0, 0, 1};
    trail.SetStartColor(blue);
    RunFrames(3);
    trail.SetStartColor(red);
    RunFrames(3);
    ASSERT_EQ(trail.Particles().size(), 6u);
    EXPECT_EQ(trail.Particles().front().color, blue);
    EXPECT_EQ(trail.Particles().back().color, red);
}

TEST_F(ParticleEffectTest, AFastTrailSpreadsEachFramesParticlesAlongTheWay) {
    Platform::ParticleSettings settings;
    settings.emissionRate = 600.0f;  // ten a frame
    settings.startSpeed = 0.0f;
    ParticleEffect& trail = MakeEffect("PitchTrail", settings);
    SceneObject& ball = trail.Object();
    engine.StepFixed();
    trail.Clear();
    ball.SetPosition({0, 0, -10});  // the ball flew 10 units since the last frame
    engine.StepFixed();
    ASSERT_EQ(trail.Particles().size(), 10u);
    float nearest = 0.0f;
    float farthest = -10.0f;
    for (const auto& particle : trail.Particles()) {
        nearest = std::min(nearest, particle.position.z);
        farthest = std::max(farthest, particle.position.z);
    }
    EXPECT_NEAR(nearest, -10.0f, 1e-4f);
    EXPECT_NEAR(farthest, -1.0f, 1e-4f);
}

// A trail that went unseen (the frames before the first is drawn) starts where its ball is once
// drawn, not in a streak from wherever the ball was when it last looked.
TEST_F(ParticleEffectTest, ATrailSeenAgainStartsWhereItsBallIs) {
    Platform::ParticleSettings settings;
    settings.emissionRate = 600.0f;
    settings.startSpeed = 0.0f;
    engine.SetPresentationDrawn(false);
    ParticleEffect& trail = MakeEffect("PitchTrail", settings);
    SceneObject& ball = trail.Object();
    for (int frame = 1; frame <= 5; ++frame) {
        ball.SetPosition({0, 0, -10.0f * static_cast<float>(frame)});
        engine.StepFixed();
    }
    engine.SetPresentationDrawn(true);
    engine.StepFixed();
    ASSERT_EQ(trail.Particles().size(), 10u);
    for (const auto& particle : trail.Particles()) {
        EXPECT_NEAR(particle.position.z, -50.0f, 1e-4f);
    }
}

TEST_F(ParticleEffectTest, ATimeScaleOfZeroFreezesIt) {
    Platform::ParticleSettings settings = Explosion();
    settings.startSpeed = 3.0f;
    ParticleEffect& effect = MakeEffect("Explosion", settings);
    engine.StepFixed();
    const Platform::Vec3 before = effect.Particles().front().position;
    engine.SetTimeScale(0.0f);
    RunFrames(120);
    EXPECT_EQ(effect.Particles().front().position, before);
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(ParticleEffectTest, ASpentExplosionGoesBackToThePoolAndPlaysAgainWhenTaken) {
    Platform::ParticleSettings settings = Explosion();
    settings.returnToPoolWhenDone = true;
    const auto templ = Platform::MakeTemplate("PerfectExplosion", [settings](SceneObject& root) {
        root.AddBehaviour<ParticleEffect>().Settings() = settings;
    });
    SceneObject& explosion = engine.Pool().Spawn(templ, {0, 50, 0}, Platform::Quat::Identity());
    RunFrames(60);
    EXPECT_FALSE(explosion.ActiveInHierarchy());
    EXPECT_EQ(engine.Pool().IdleCount(*templ), 1u);

    SceneObject& again = engine.Pool().Spawn(templ, {0, 20, 0}, Platform::Quat::Identity());
    EXPECT_EQ(&again, &explosion);
    const ParticleEffect& effect = *again.GetBehaviour<ParticleEffect>();
    EXPECT_TRUE(effect.IsPlaying());
    ASSERT_EQ(effect.Particles().size(), 12u);
    EXPECT_EQ(effect.Particles().front().position.y, 20.0f);
}

TEST_F(ParticleEffectTest, EffectsNeverChangeWhatTheGameRollsNext) {
    const auto roll = [this](bool withEffect) {
        Platform::Random::SetGlobalSeed(7);
        if (withEffect) {
            MakeEffect("Sparks", Explosion());
            RunFrames(10);
        }
        return Platform::Random::Global().NextUInt32();
    };
    EXPECT_EQ(roll(true), roll(false));
}
