/*
 * Pins down when the engine calls behaviour hooks, how transforms follow their parents, and in
 * what order one frame runs its steps. Most lifecycle tests attach a recorder that appends each
 * hook to a journal, step the engine by hand and compare the whole journal, so an extra hook fails
 * a test as surely as a missing one. A behaviour wakes when its object is first shown, starts in
 * its first frame, and is destroyed only at the end of a frame. The journal is declared before the
 * engine because hooks may still write to it while the engine shuts down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

using Platform::Engine;
using Platform::Ref;
using Platform::SceneObject;

namespace {

// Writes every hook it gets into a shared journal.
struct Recorder : Platform::Behaviour {
    // Stays null until the test attaches a journal. AddBehaviour can call Awake and OnEnable
    // before it returns, so Note has to cope with null.
    std::vector<std::string>* journal = nullptr;
    std::string tag = "r";
    int order = 0;

    void Note(const char* hook) {
        if (journal != nullptr) {
            journal->push_back(tag + "." + hook);
        }
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnSpawn() override { Note("OnSpawn"); }
    void OnDespawn() override { Note("OnDespawn"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    int UpdateOrder() const override { return order; }
};

// The journal is attached only after AddBehaviour returns. On a shown object Awake and OnEnable
// are therefore missing from it, while on a hidden one they come later and are recorded.
Recorder& AddRecorder(SceneObject& object, std::vector<std::string>& journal,
                      std::string tag = "r") {
    Recorder& recorder = object.AddBehaviour<Recorder>();
    recorder.journal = &journal;
    recorder.tag = std::move(tag);
    return recorder;
}

}  // namespace

TEST(Lifecycle, HooksRunInOrderOverAnObjectsLife) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    SceneObject& object = engine.CreateObject("Thing");
    Recorder& recorder = object.AddBehaviour<Recorder>();
    EXPECT_TRUE(journal.empty());  // Awake ran before the journal was attached
    recorder.journal = &journal;

    // The first step gives Start, Update and LateUpdate, the second only Update and LateUpdate.
    engine.StepFixed();
    engine.StepFixed();
    object.SetActive(false);
    engine.StepFixed();  // hidden: no frame hooks
    object.SetActive(true);
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    engine.Destroy(object);
    // Destroy has already caused OnDisable, but OnDestroy needs this step, because the object goes
    // only when a frame ends.
    engine.StepFixed();

    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update",
                                        "r.LateUpdate", "r.OnDisable", "r.OnEnable", "r.Pause",
                                        "r.Resume", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, AwakeWaitsUntilTheObjectIsFirstShown) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    SceneObject& parent = engine.CreateObject("Panel");
    // The parent is hidden before the child exists, so the child is never shown until the parent
    // is, although its own active flag is not touched.
    parent.SetActive(false);
    SceneObject& child = engine.CreateObject("Button", &parent);
    AddRecorder(child, journal);
    engine.StepFixed();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    // Both hooks run inside SetActive, before any step, whereas Start still waits for the next
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    engine.StepFixed();
    EXPECT_EQ(journal.back(), "r.LateUpdate");
    EXPECT_EQ(journal.at(2), "r.Start");
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameButKeepsItsObject) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    SceneObject& object = engine.CreateObject("Thing");
    Recorder& recorder = AddRecorder(object, journal);
    // Switched off before its first frame, the behaviour also has its Start held back. The step in
    // between adds nothing to the journal, and Start comes in the first frame after it is switched
    // on again.
    recorder.SetEnabled(false);
    engine.StepFixed();
    recorder.SetEnabled(true);
    engine.StepFixed();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnEnable", "r.Start", "r.Update",
                                                 "r.LateUpdate"}));
}

TEST(Lifecycle, UpdatesRunByOrderThenByArrival) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    // Both types override the order of the recorder itself. The plain recorders a and b keep order
    // 0, so only their arrival decides between them, and late and early are added so that arrival
    // alone would give the wrong result.
    struct Late : Recorder {
        int UpdateOrder() const override { return 10; }
    };
    struct Early : Recorder {
        int UpdateOrder() const override { return -10; }
    };
    SceneObject& object = engine.CreateObject("Thing");
    AddRecorder(object, journal, "a");
    Late& late = object.AddBehaviour<Late>();
    late.journal = &journal;
    late.tag = "late";
    AddRecorder(object, journal, "b");
    Early& early = object.AddBehaviour<Early>();
    early.journal = &journal;
    early.tag = "early";
    engine.StepFixed();
    // The first frame also holds the Start calls; clearing it leaves a frame with nothing but
    // updates to compare.
    journal.clear();
    engine.StepFixed();
    // Each pass goes through the whole list before the next begins: every Update comes before the
    // first LateUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"early.Update", "a.Update", "b.Update",
                                                 "late.Update", "early.LateUpdate", "a.LateUpdate",
                                                 "b.LateUpdate", "late.LateUpdate"}));
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndHandlesEmptyThen) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    SceneObject& object = engine.CreateObject("Ball");
    SceneObject& child = engine.CreateObject("Trail", &object);
    Recorder& recorder = AddRecorder(child, journal);
    const Ref<SceneObject> objectHandle(&object);
    const Ref<SceneObject> childHandle(&child);
    const Ref<Recorder> recorderHandle(&recorder);
    // A handle converted to the base type has to notice the destruction too, not just the one it
    // was copied from.
    const Ref<Platform::Behaviour> copiedAsItsBase = recorderHandle;
    engine.StepFixed();

    engine.Destroy(object);
    EXPECT_TRUE(objectHandle);  // still there until the frame ends
    // Destroying the parent hides the child at once, although both objects still exist.
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Drops the first frame's hooks and the OnDisable that Destroy caused, so what follows comes
    // from the last step alone.
    journal.clear();
    engine.StepFixed();

    // No Update is recorded: an object waiting to be destroyed gets no more frame hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDestroy"}));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(recorderHandle);
    EXPECT_EQ(recorderHandle.Get(), nullptr);
    EXPECT_FALSE(copiedAsItsBase);
}

TEST(Lifecycle, DestroyingOneBehaviourKeepsTheObject) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    SceneObject& object = engine.CreateObject("Batter");
    Recorder& recorder = AddRecorder(object, journal);
    const Ref<Recorder> handle(&recorder);
    engine.Destroy(recorder);
    // The behaviour can no longer be looked up as soon as Destroy returns, even though its
    // OnDestroy is still to come.
    EXPECT_EQ(object.GetBehaviour<Recorder>(), nullptr);
    engine.StepFixed();
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.BehaviourCount(), 0u);
    // Destroyed before its first frame, the recorder never gets Start or Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
    std::vector<std::string> journal;  // outlives the engine, whose exit still calls hooks
    Engine engine;
    struct Spawner : Platform::Behaviour {
        std::vector<std::string>* journal = nullptr;
        bool done = false;
        void Update() override {
            // Without this flag every frame would add another recorder, and the journal would hold
            // more than one set of hooks.
            if (!done) {
                done = true;
                AddRecorder(Object(), *journal, "new");
            }
        }
    };
    SceneObject& object = engine.CreateObject("Thing");
    object.AddBehaviour<Spawner>().journal = &journal;
    engine.StepFixed();
    engine.StepFixed();
    // Two frames give one set of hooks. The recorder arrives during the first frame's Update and
    // misses even that frame's LateUpdate, then runs in full in the second.
    EXPECT_EQ(journal, (std::vector<std::string>{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST(Transform, WorldAndLocalFollowTheParent) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("Spot");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    SceneObject& child = engine.CreateObject("Hand", &parent);
    child.SetLocalPosition({1, 0, 0});

    // The local place (1, 0, 0) is first scaled to (2, 0, 0), then turned to (0, 0, -2), then
    // moved by the parent to (10, 0, -2).
    const Platform::Vec3 world = child.Position();
    EXPECT_NEAR(world.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world.z, -2.0f, 1e-5f);  // +x turned 90 degrees about up points to -z

    child.SetParent(nullptr);  // keeps its place in the world
    EXPECT_NEAR(child.Position().x, world.x, 1e-5f);
    EXPECT_NEAR(child.Position().z, world.z, 1e-5f);
    // With no parent left to double its size, the child's own scale goes from 1 to 2 so that it
    // looks the same.
    EXPECT_NEAR(child.LocalScale().x, 2.0f, 1e-5f);

    child.SetParent(&parent, false);  // keeps its local values instead
    // The local place is still the -2 it had without a parent, so the child has now moved in the
    // world.
    EXPECT_NEAR(child.LocalPosition().z, -2.0f, 1e-5f);
}

TEST(Transform, EulerAnglesRoundTrip) {
    const Platform::Vec3 cases[] = {{0, 90, 0}, {30, 45, 60}, {0, 0, 270},    {10, 350, 5},
                                    {90, 0, 0}, {-90, 20, 0}, {89.5f, 10, 30}};
    for (const Platform::Vec3& angles : cases) {
        const Platform::Vec3 back = Platform::Quat::Euler(angles).EulerAngles();
        // Different angles can describe the same turn, so the test compares the rotations they
        // give and not the numbers that come back.
        EXPECT_LT(Platform::Angle(Platform::Quat::Euler(back), Platform::Quat::Euler(angles)),
                  0.01f)
            << angles.x << "," << angles.y << "," << angles.z;
    }
}

// A spinning ball's turn waits as angles until something looks at it or below it: whatever looks
// first, it shows exactly the rotation the angles set last give at once.
TEST(Transform, AnglesWaitingForALookShowTheTurnSetLastBitForBit) {
    // The first two looks only read. The last two change the ball while angles are still waiting:
    // a move must not lose them, and a new turn must replace them, so they may not be applied on
    // top of it later.
    const std::vector<std::pair<const char*, std::function<void(SceneObject&)>>> firstLooks = {
        {"its rotation", [](SceneObject& ball) { (void)ball.LocalEulerAngles(); }},
        {"a child's place", [](SceneObject& ball) { (void)ball.Child(0).Position(); }},
        {"a move of it",
         [](SceneObject& ball) {
             ball.SetLocalPosition({1, 2, 3});
         }},
        {"a turn of its own",
         [](SceneObject& ball) {
             ball.SetLocalEulerAngles({5, 0, 0});
         }},
    };
    for (const auto& [look, firstLook] : firstLooks) {
        Engine engine;
        // The return type is spelled out because a lambda would otherwise return the object by
        // value and not a reference to it.
        const auto ballWithTrail = [&engine](const char* name) -> SceneObject& {
            SceneObject& ball = engine.CreateObject(name);
            SceneObject& trail = engine.CreateObject("Trail", &ball);
            trail.SetLocalPosition({0, 0.5f, -1});
            (void)trail.Position();  // known before the turn, so the turn must make it stale
            return ball;
        };
        SceneObject& atOnce = ballWithTrail("AtOnce");
        SceneObject& waiting = ballWithTrail("Waiting");
        // Angles are set twice without a look in between, so the second set must replace the
        // first. It also goes beyond a full turn, to -370 and 725.5 degrees.
        for (const Platform::Vec3 angles : {Platform::Vec3{10, 20, 30}, {-370, 725.5f, 0}}) {
            atOnce.SetLocalEulerAngles(angles);
            waiting.SetLocalEulerAnglesWhenLooked(angles);
        }
        // Both balls get the same look, since some looks change the ball and the two could not be
        // compared otherwise.
        firstLook(atOnce);
        firstLook(waiting);
        // Compared without a tolerance: waiting may change when the rotation is worked out, but
        // not a single bit of the result.
        EXPECT_EQ(waiting.LocalRotation(), atOnce.LocalRotation()) << look;
        EXPECT_EQ(waiting.Child(0).Position(), atOnce.Child(0).Position()) << look;
    }
}

TEST(SceneObjectTree, FindsByNameAndPathAndRefusesCycles) {
    Engine engine;
    Platform::LogCapture log;
    SceneObject& root = engine.CreateObject("UI");
    SceneObject& lobby = engine.CreateObject("Lobby", &root);
    SceneObject& button = engine.CreateObject("StartButton", &lobby);
    // A path is followed from the children of the object asked, with a slash between names; a
    // scene's search starts at its root objects.
    EXPECT_EQ(root.Find("Lobby/StartButton"), &button);
    EXPECT_EQ(engine.Scenes().MainScene().Find("UI/Lobby"), &lobby);
    EXPECT_EQ(root.Find("Lobby/Missing"), nullptr);

    // The button lies two levels below the root, so this would close a loop. The call is refused,
    // the root stays without a parent, and one error is logged.
    root.SetParent(&button);
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(FrameOrder, OneFrameRunsItsStepsInTheDocumentedOrder) {
    std::vector<std::string> journal;
    Engine engine;
    struct Stepper : Platform::Behaviour {
        std::vector<std::string>* journal = nullptr;
        void Start() override {
            journal->push_back("Start");
            // Both sequences wait for the next frame first, so their entries fall into the second
            // frame, the one that is compared.
            StartCoroutine(Waits());
            StartCoroutine(WaitsForTheEnd());
        }
        void Update() override { journal->push_back("Update"); }
        void LateUpdate() override { journal->push_back("LateUpdate"); }
        void OnDestroy() override { journal->push_back("destroyed"); }
        Platform::Task Waits() {
            co_await Platform::NextFrame();
            journal->push_back("sequence");
        }
        Platform::Task WaitsForTheEnd() {
            co_await Platform::NextFrame();
            co_await Platform::EndOfFrame();
            journal->push_back("end of frame");
            // Asked for in the end-of-frame step, the destruction still happens in the same frame,
            // which shows that objects are removed after that step.
            GetEngine().Destroy(Object());
        }
    };
    SceneObject& object = engine.CreateObject("Thing");
    object.AddBehaviour<Stepper>().journal = &journal;
    engine.AddFrameSystem([&journal](const Platform::Time&) { journal.push_back("tweens"); });
    engine.StepFixed();
    journal.clear();
    engine.StepFixed();
    EXPECT_EQ(journal, (std::vector<std::string>{"Update", "LateUpdate", "sequence", "tweens",
                                                 "end of frame", "destroyed"}));
}

// A system that removes itself goes on to its end; the list closes up behind it, so the next
// one waits for the next frame, while one added during the pass runs in it.
TEST(FrameOrder, ASystemRemovingItselfMidPassSkipsTheNextAndRunsOneItAdded) {
    std::vector<std::string> journal;
    Engine engine;
    const auto note = [&journal](const std::string& name) {
        return [&journal, name](const Platform::Time&) { journal.push_back(name); };
    };
    // Declared ahead of the call because the system needs its own id, which is known only once
    // AddFrameSystem returns. The lambda holds the variable by reference and reads it when the
    // frame runs, after it has been set.
    int first = 0;
    first = engine.AddFrameSystem([&, name = std::string("first")](const Platform::Time&) {
        engine.RemoveFrameSystem(first);
        engine.AddFrameSystem(note("added"));
        journal.push_back(name);  // its captures outlive its removal
    });
    engine.AddFrameSystem(note("second"));
    engine.AddFrameSystem(note("third"));
    engine.StepFixed();
    // The list starts as first, second, third. Once first has removed itself and added another, it
    // is second, third, added; the pass goes on at the second place and so meets third, then
    // added.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third", "added"}));
    journal.clear();
    engine.StepFixed();
    // Second was only passed over, not lost. First is gone, so nothing more is added and the list
    // runs from its beginning.
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "third", "added"}));
}

TEST(FrameOrder, AHookDeclaredOutOfSightStillRuns) {
    Engine engine;
    struct Hidden : Platform::Behaviour {
        int updates = 0;

    private:
        void Update() override { ++updates; }
    };
    struct Plain : Platform::Behaviour {};
    SceneObject& object = engine.CreateObject("Thing");
    Hidden& hidden = object.AddBehaviour<Hidden>();
    // Update is private in Hidden, so whether a behaviour has the hook must be found out without
    // needing access to it. Plain declares none and reports false.
    EXPECT_TRUE(hidden.HasUpdate());
    EXPECT_FALSE(object.AddBehaviour<Plain>().HasUpdate());
    engine.StepFixed();
    engine.StepFixed();
    EXPECT_EQ(hidden.updates, 2);
}
