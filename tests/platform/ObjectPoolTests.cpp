/*
 * Takes copies of a template from the engine's pool, returns them, and checks which hooks ran,
 * which copy came back and how many were built. The template has a root and a child, each with a
 * behaviour that writes its hook calls into one shared journal, so the order across both objects
 * can be compared as a list. Refs show whether an object still exists after a scene load, a return
 * or a destroy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"

using Platform::Engine;
using Platform::SceneObject;

namespace {

struct Pooled : Platform::Behaviour {
    std::vector<std::string>* journal = nullptr;
    int awakes = 0;
    int spawns = 0;
    void Awake() override { ++awakes; }
    void OnSpawn() override {
        ++spawns;
        journal->push_back(Object().Name() + ".OnSpawn");
    }
    void OnDespawn() override { journal->push_back(Object().Name() + ".OnDespawn"); }
    void OnEnable() override {
        // The template sets the journal only once AddBehaviour has returned, so an enable that
        // comes before that would find it null. The spawn and despawn hooks have no such check and
        // need it set.
        if (journal != nullptr) {
            journal->push_back(Object().Name() + ".OnEnable");
        }
    }
};

struct PoolTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    // The builder captures the fixture, and both behaviours write into its one journal, which is
    // what makes the order between root and child visible.
    Platform::TemplatePtr ball = Platform::MakeTemplate("Ball", [this](SceneObject& root) {
        root.AddBehaviour<Pooled>().journal = &journal;
        SceneObject& trail = root.GetEngine().CreateObject("Trail", &root);
        trail.AddBehaviour<Pooled>().journal = &journal;
    });
};

}  // namespace

TEST_F(PoolTest, HooksRunOnEveryBehaviourWhenTakenAndReturned) {
    SceneObject& copy = engine.Pool().Spawn(ball, {1, 2, 3}, Platform::Quat::Identity());
    // Both objects are enabled before either is told of its spawn, and the root comes before its
    // child each time.
    EXPECT_EQ(journal, (std::vector<std::string>{"Ball.OnEnable", "Trail.OnEnable", "Ball.OnSpawn",
                                                 "Trail.OnSpawn"}));
    EXPECT_EQ(copy.Position(), (Platform::Vec3{1, 2, 3}));
    EXPECT_EQ(copy.GetBehaviour<Pooled>()->awakes, 1);  // its scene data was set before Awake

    journal.clear();
    engine.Pool().Despawn(copy);
    EXPECT_EQ(journal, (std::vector<std::string>{"Ball.OnDespawn", "Trail.OnDespawn"}));
    EXPECT_FALSE(copy.ActiveInHierarchy());
}

TEST_F(PoolTest, ReturnedCopiesAreReusedUnderTheNewParent) {
    SceneObject& hand = engine.CreateObject("Hand");
    hand.SetPosition({0, 5, 0});
    SceneObject& first = engine.Pool().Spawn(ball, {}, Platform::Quat::Identity());
    engine.Pool().Despawn(first);
    SceneObject& second = engine.Pool().Spawn(ball, {0, 5, 0}, Platform::Quat::Identity(), &hand);

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Parent(), &hand);
    // Spawn takes a world position: {0, 5, 0} under a hand that stands at {0, 5, 0} leaves a local
    // position of zero.
    EXPECT_EQ(second.LocalPosition(), (Platform::Vec3{0, 0, 0}));
    EXPECT_EQ(second.GetBehaviour<Pooled>()->awakes, 1);
    // A reused copy is not awakened again but does get OnSpawn each time, so state that must be
    // fresh for each use belongs there.
    EXPECT_EQ(second.GetBehaviour<Pooled>()->spawns, 2);
    EXPECT_EQ(engine.Pool().CreatedCount(*ball), 1u);

    // With the one copy in use, the next take builds a second one.
    SceneObject& third = engine.Pool().Spawn(ball);
    EXPECT_NE(&third, &second);
    EXPECT_EQ(engine.Pool().CreatedCount(*ball), 2u);
}

TEST_F(PoolTest, KeptCopiesSurviveALoadOfTheMainScene) {
    SceneObject& copy = engine.Pool().Spawn(ball);
    engine.Pool().Despawn(copy);
    const Platform::Ref<SceneObject> kept(&copy);
    engine.Scenes().LoadMainScene("Main");
    EXPECT_TRUE(kept);
    // The same address shows that the idle copy itself was handed out again, not a new one built
    // after the load.
    EXPECT_EQ(&engine.Pool().Spawn(ball), kept.Get());
}

TEST_F(PoolTest, ReturningTwiceOrReturningAStrangerIsHandled) {
    Platform::LogCapture log;
    SceneObject& copy = engine.Pool().Spawn(ball);
    engine.Pool().Despawn(copy);
    engine.Pool().Despawn(copy);
    // The second return must not list the copy twice, or two later takes would share one object.
    EXPECT_EQ(engine.Pool().IdleCount(*ball), 1u);

    SceneObject& stranger = engine.CreateObject("Stranger");
    const Platform::Ref<SceneObject> handle(&stranger);
    engine.Pool().Despawn(stranger);
    // The handle is read only after a step, which gives the destruction of the stranger time to
    // take effect.
    engine.StepFixed();
    EXPECT_FALSE(handle);
    // One error in all, counted over the double return and the stranger together.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PoolTest, DestroyingIdleCopiesSparesThoseInPlay) {
    SceneObject& waiting = engine.Pool().Spawn(ball);
    SceneObject& inPlay = engine.Pool().Spawn(ball);
    engine.Pool().Despawn(waiting);
    const Platform::Ref<SceneObject> waitingHandle(&waiting);
    const Platform::Ref<SceneObject> inPlayHandle(&inPlay);

    engine.Pool().DestroyIdle(*ball);
    engine.StepFixed();
    EXPECT_FALSE(waitingHandle);
    EXPECT_TRUE(inPlayHandle);
    EXPECT_EQ(engine.Pool().IdleCount(*ball), 0u);

    // The copy in play still goes back to be reused, and the next take after it builds anew.
    engine.Pool().Despawn(inPlay);
    EXPECT_EQ(&engine.Pool().Spawn(ball), &inPlay);
    SceneObject& fresh = engine.Pool().Spawn(ball);
    EXPECT_EQ(fresh.GetBehaviour<Pooled>()->awakes, 1);
    // Three built in all: the waiting copy, the one in play and the fresh one. Destroying an idle
    // copy does not lower this count.
    EXPECT_EQ(engine.Pool().CreatedCount(*ball), 3u);
}
