/*
 * Drives scene loading and unloading, kept objects and the asset store through an Engine that
 * moves on only when a test calls StepFixed. A recipe is registered under a name, loaded over a
 * number of those frames, and watched between them through the load's progress and flags. Most
 * tests use a scene of one block, whose Marker records what its value was when Awake ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "platform/Engine.h"

using Platform::Engine;
using Platform::SceneObject;

namespace {

// The -1 stays until Awake runs, so a test can tell "not woken yet" from "woken before the value
// was set".
struct Marker : Platform::Behaviour {
    int value = 0;
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};

void RegisterCity(Engine& engine, const char* name, int loadFrames) {
    engine.Scenes().Register(
        name, Platform::SceneRecipe{[](Engine& e, Platform::Scene& scene) {
                                        SceneObject& block = e.CreateObjectInScene("Block", scene);
                                        // The value is set after AddBehaviour has returned, so
                                        // finding 7 in valueAtAwake proves that Awake waits until
                                        // the recipe has finished.
                                        block.AddBehaviour<Marker>().value = 7;
                                    },
                                    loadFrames});
}

}  // namespace

TEST(Scenes, AdditiveLoadReportsProgressEveryFrameAndFinishes) {
    Engine engine;
    RegisterCity(engine, "CityA", 4);
    auto load = engine.Scenes().LoadSceneAsync("CityA");
    ASSERT_NE(load, nullptr);

    std::vector<float> progress;
    while (!load->isDone) {
        engine.StepFixed();
        progress.push_back(load->progress);
    }
    // The load frames share the first 0.9 of the progress: 0.9 / 4 = 0.225 for each. The fourth
    // would reach 0.9, but it also activates the scene and so reports 1.
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(progress[i], expected[i], 1e-6f);
    }

    const Platform::Ref<Platform::Scene> city = engine.Scenes().FindScene("CityA");
    ASSERT_TRUE(city);
    EXPECT_EQ(load->scene, city);
    EXPECT_EQ(engine.Scenes().LoadedSceneCount(), 2u);  // the main scene stays
    SceneObject* block = city->Find("Block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBehaviour<Marker>()->valueAtAwake, 7);
}

TEST(Scenes, LoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    Engine engine;
    RegisterCity(engine, "CityB", 2);
    auto load = engine.Scenes().LoadSceneAsync("CityB");
    load->allowSceneActivation = false;
    // Five frames are more than the two the recipe asks for, so only the flag is holding the scene
    // back.
    for (int i = 0; i < 5; ++i) {
        engine.StepFixed();
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(engine.Scenes().FindScene("CityB"));
    load->allowSceneActivation = true;
    engine.StepFixed();
    EXPECT_TRUE(load->isDone);
}

// A city's meshes are made beside the frames while its load frames pass; the frame that builds
// the scene only puts together what was made, and a scene loaded at once makes it then.
TEST(Scenes, WhatARecipeMakesBesideTheFramesIsPutIntoItsScene) {
    Engine engine;
    std::atomic<int> made{0};
    Platform::SceneRecipe recipe;
    recipe.loadFrames = 3;
    // Each load calls this once and gets back the function that fills the scene. The number is
    // captured by value because that function runs after this one has returned. The counter makes
    // the first load's block 41 and the second's 42.
    recipe.prepare = [&made] {
        const int value = 40 + ++made;
        return Platform::SceneBuild([value](Engine& e, Platform::Scene& scene) {
            e.CreateObjectInScene("Block", scene).AddBehaviour<Marker>().value = value;
        });
    };
    engine.Scenes().Register("CityP", recipe);

    auto load = engine.Scenes().LoadSceneAsync("CityP");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(engine.Scenes().FindScene("CityP"));
        engine.StepFixed();
    }
    ASSERT_TRUE(load->isDone);
    SceneObject* block = load->scene->Find("Block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBehaviour<Marker>()->valueAtAwake, 41);
    EXPECT_EQ(made, 1);

    // No frame is stepped here, so the making and the building both happen inside the call. It
    // makes a new block rather than reusing the first, hence 42.
    Platform::Scene& atOnce = engine.Scenes().LoadMainScene("CityP");
    ASSERT_NE(atOnce.Find("Block"), nullptr);
    EXPECT_EQ(atOnce.Find("Block")->GetBehaviour<Marker>()->value, 42);

    // A recipe whose making fails leaves its scene empty, as one whose build fails.
    Platform::SceneRecipe failing;
    // The return type has to be written out: a lambda that only throws would be taken to return
    // void.
    failing.prepare = []() -> Platform::SceneBuild { throw std::runtime_error("no city"); };
    engine.Scenes().Register("Failing", failing);
    auto failed = engine.Scenes().LoadSceneAsync("Failing");
    // A failed recipe must still finish its load, or this loop would never end.
    while (!failed->isDone) {
        engine.StepFixed();
    }
    EXPECT_EQ(failed->scene->RootCount(), 0u);
}

TEST(Scenes, UnloadDestroysTheScenesObjectsAtOnce) {
    Engine engine;
    RegisterCity(engine, "CityC", 1);
    auto load = engine.Scenes().LoadSceneAsync("CityC");
    engine.StepFixed();
    // A Ref turns false once its target is destroyed, which a plain pointer could not show. No
    // frame is stepped after the unload, so the destruction cannot be put off to the next one.
    const Platform::Ref<Platform::Scene> city = load->scene;
    const Platform::Ref<SceneObject> block(city->Find("Block"));
    engine.Scenes().UnloadScene(*city);
    EXPECT_FALSE(city);
    EXPECT_FALSE(block);
}

TEST(Scenes, UnknownSceneIsAnErrorNotALoad) {
    Engine engine;
    // The capture has to exist before the call whose error it is meant to collect.
    Platform::LogCapture log;
    EXPECT_EQ(engine.Scenes().LoadSceneAsync("Atlantis"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Scenes, KeptObjectsSurviveAMainSceneLoadAndGameTimeRestarts) {
    Engine engine;
    SceneObject& service = engine.CreateObject("Service");
    SceneObject& child = engine.CreateObject("Part", &service);
    SceneObject& scenery = engine.CreateObject("Scenery");
    const Platform::Ref<SceneObject> serviceHandle(&service);
    const Platform::Ref<SceneObject> sceneryHandle(&scenery);
    engine.DontDestroyOnLoad(child);  // keeps the whole tree it belongs to
    for (int i = 0; i < 30; ++i) {
        engine.StepFixed();
    }
    engine.Scenes().LoadMainScene("Main");
    EXPECT_TRUE(serviceHandle);
    EXPECT_FALSE(sceneryHandle);
    EXPECT_DOUBLE_EQ(engine.GetTime().gameTime, 0.0);
    // Thirty steps of 1/60 second make 0.5; loading a main scene resets game time but leaves the
    // unscaled clock running.
    EXPECT_NEAR(engine.GetTime().unscaledTime, 0.5, 1e-6);
}

TEST(Assets, LookedUpByPathAndReleasedWhenUnused) {
    Engine engine;
    Platform::LogCapture log;
    int made = 0;
    engine.Assets().RegisterFactory<std::string>("Textures/Glass", [&made] {
        ++made;
        return std::make_shared<std::string>("glass");
    });
    {
        auto texture = engine.Assets().Load<std::string>("Textures/Glass");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(*texture, "glass");
        EXPECT_EQ(engine.Assets().UnloadUnusedAssets(), 0u);  // still held here
    }
    // The inner block has ended and dropped the last outside reference, so the same call that
    // released nothing before now releases one asset.
    EXPECT_EQ(engine.Assets().UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(engine.Assets().IsLoaded("Textures/Glass"));
    engine.Assets().Load<std::string>("Textures/Glass");
    // The factory ran again, since the released texture had to be made afresh.
    EXPECT_EQ(made, 2);

    // Asking for the wrong type and asking for an unknown path both give null, and each logs one
    // error.
    EXPECT_EQ(engine.Assets().Load<int>("Textures/Glass"), nullptr);
    EXPECT_EQ(engine.Assets().Load<std::string>("Textures/Missing"), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
}
