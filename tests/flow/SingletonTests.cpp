/*
 * Checks that a singleton creates its instance on the first request, adopts one that already sits
 * on a scene object, refuses a second and stays gone once destroyed. Each test but the last builds
 * an Engine first, because without one Service::Instance() yields an empty reference. Tests that
 * expect an object to disappear step the engine once before they look at their references.
 */
#include <gtest/gtest.h>

#include "flow/Singleton.h"
#include "platform/Engine.h"

using Platform::Engine;

namespace {

struct Service : Crashyard::Singleton<Service> {
    int creations = 0;
    // Counts runs of the creation hook, which tells an accepted instance (1) from a refused
    // duplicate (0).
    void OnSingletonAwake() override { ++creations; }
};

}  // namespace

TEST(Singleton, InstanceCreatesAnObjectNamedAfterTheTypeOnce) {
    Engine engine;
    Platform::Ref<Service> first = Service::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Object().Name(), "Service");
    EXPECT_EQ(first->creations, 1);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->Object().GetScene(), &engine.Scenes().PersistentScene());
}

TEST(Singleton, InstanceFindsOnePlacedInTheScene) {
    Engine engine;
    Platform::SceneObject& placed = engine.CreateObject("Services");
    Service& service = placed.AddBehaviour<Service>();
    EXPECT_EQ(Service::Instance().Get(), &service);
}

TEST(Singleton, ASecondObjectDestroysItselfAndLeavesTheFirstReachable) {
    Engine engine;
    Platform::Ref<Service> first = Service::Instance();
    Platform::SceneObject& other = engine.CreateObject("Another");
    Service& second = other.AddBehaviour<Service>();
    EXPECT_EQ(second.creations, 0);  // refused: none of its own creation work ran
    // Turns false once the object is gone. The plain references `other` and `second` cannot tell,
    // and must not be used after the step.
    const Platform::Ref<Platform::SceneObject> otherHandle(&other);
    engine.StepFixed();
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(Service::Instance(), first);
}

TEST(Singleton, SurvivesSceneLoads) {
    Engine engine;
    Platform::Ref<Service> first = Service::Instance();
    engine.Scenes().LoadMainScene("Main");
    EXPECT_TRUE(first);
    EXPECT_EQ(Service::Instance(), first);
}

TEST(Singleton, OnceDestroyedInstanceYieldsNone) {
    Engine engine;
    Platform::Ref<Service> first = Service::Instance();
    engine.Destroy(first->Object());
    engine.StepFixed();
    EXPECT_FALSE(first);
    EXPECT_FALSE(Service::Instance());
    EXPECT_FALSE(Service::Instance());  // and nothing is made anew
}

TEST(Singleton, ANewEngineStartsTheServiceAfresh) {
    {
        // The inner scope ends this engine before the next is built, so the two never exist
        // together.
        Engine engine;
        Service::Instance();
    }  // the app exits: the instance is destroyed
    Engine engine;
    EXPECT_TRUE(Service::Instance());
}

TEST(Singleton, NoEngineMeansNoInstance) {
    EXPECT_FALSE(Service::Instance());
}
