#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/BehaviourRegistry.h"
#include "platform/CoroutineRunner.h"
#include "platform/InputState.h"
#include "platform/ObjectPool.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/Time.h"

namespace Platform {

struct EngineOptions {
    std::uint64_t seed = 1;
    float fixedStep = 1.0f / 60.0f;
};

// Where a frame system runs in the frame (see Engine::Step). Presentation systems run last in
// the frame and again whenever the backend says when the frame will be shown.
enum class FramePhase { AfterSequences, BeforeDraw, Presentation };

// The small engine the game runs on: the object tree of every loaded scene, the lifecycle of
// behaviours, the clocks, timed sequences, deferred destruction, the object pool and the assets.
// One engine exists at a time; Engine::Current() finds it.
//
// One frame, Step(dt):
//   1. clocks advance (game time by dt × time scale)      2. background scene loads advance
//   3. Start of behaviours due                             4. Update of every active behaviour,
//      by UpdateOrder: the UI's events (-1000), path followers (-100), the game (0), then the
//      presentation (1000: animators, particles, sounds)
//   5. LateUpdate                                          6. timed sequences due resume
//   7. frame systems (tweens)                              8. end-of-frame sequences resume
//   9. objects and behaviours destroyed this frame go     10. presentation systems, for the
//  11. input of the frame is cleared                          moment of this frame
// Drawing happens after Step, outside the engine; a backend that draws later than the latest
// step tells the engine when its frame will be shown (SetPresentationTime) first.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    // Counts engines made in this process, so class-wide state of an earlier run can tell.
    static std::uint64_t Generation();

    // --- objects
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& CreateObjectInScene(std::string name, Scene& scene);
    SceneObject& Instantiate(const Template& templ, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& templ, SceneObject* parent = nullptr);
    // Takes effect at the end of the frame; until then the object is skipped by the frame.
    void Destroy(SceneObject& object);
    void Destroy(Behaviour& behaviour);
    void DestroyImmediate(SceneObject& object);
    // Moves the object's root into the scene that survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);

    // The first active behaviour of type T in any loaded scene.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        registry_.ForEach(BehaviourList::All, [&found](Behaviour& behaviour) {
            if (found == nullptr && !behaviour.IsDestroying()) {
                auto* match = BehaviourCast<T>(&behaviour);
                if (match != nullptr && behaviour.Object().ActiveInHierarchy()) {
                    found = match;
                }
            }
        });
        return found;
    }

    SceneManager& Scenes() { return *scenes_; }
    ObjectPool& Pool() { return *pool_; }
    AssetRegistry& Assets() { return assets_; }
    InputState& Input() { return input_; }
    const InputState& Input() const { return input_; }
    CoroutineRunner& Coroutines() { return coroutines_; }

    // --- time
    const Time& GetTime() const { return time_; }
    double GameTimeAt(double unscaledTime) const { return time_.GameTimeAt(unscaledTime); }
    double UnscaledTimeAt(double gameTime) const { return time_.UnscaledTimeAt(gameTime); }
    // The moment the frame about to be drawn will be on the screen, on the game clock. It is the
    // latest step's moment unless the backend says it will show later: it draws between fixed
    // steps, and a frame takes a while to reach the screen.
    double PresentationGameTime() const { return time_.GameTimeAt(presentationTime_); }
    // The backend, before it draws: when, on the unscaled clock, the frame will be shown. Runs
    // the presentation systems for that moment.
    void SetPresentationTime(double unscaledTime);
    void SetTimeScale(float scale);
    float FixedStep() const { return options_.fixedStep; }
    void RestartGameTime() { time_.gameTime = 0.0; }

    // --- the frame
    void Step(float unscaledDeltaTime);
    void StepFixed() { Step(options_.fixedStep); }
    void SetApplicationPaused(bool paused);
    // The game asks to end the run (the window closes after this frame).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // True while the engine destroys everything at exit; nothing should be created then.
    bool IsShuttingDown() const { return tearingDown_; }
    bool IsApplicationPaused() const { return applicationPaused_; }

    using FrameSystem = std::function<void(const Time&)>;
    int AddFrameSystem(FrameSystem system, FramePhase phase = FramePhase::AfterSequences);
    void RemoveFrameSystem(int id);

    std::size_t BehaviourCount() const;

    // Counts changes of where behaviours sit in the object trees (one attached, an object moved
    // to another parent or scene, a scene loaded or unloaded), so that a walk of the trees can be
    // kept until the next change.
    std::uint64_t TreeVersion() const { return treeVersion_; }
    void TreeChanged() { ++treeVersion_; }
    // Changes whenever something the UI's hit test reads may have changed: the shape of a tree
    // below an object watched for it (SceneObject::WatchLayout), such an object shown, hidden,
    // moved, turned, scaled or destroyed, a behaviour of one enabled, disabled or destroyed, a
    // watched widget's rectangle, a raycast target, a canvas's screen. A text's characters or a
    // colour leave it as it was.
    std::uint64_t LayoutVersion() const { return layoutVersion_; }
    void LayoutChanged() { ++layoutVersion_; }
    // Changes whenever a canvas group may have begun or ceased to keep the buttons below it from
    // answering: its flag set, the group enabled or disabled. With TreeVersion() it tells a button
    // when the look it shows may be out of date.
    std::uint64_t InteractionVersion() const { return interactionVersion_; }
    void InteractionChanged() { ++interactionVersion_; }
    // Changes whenever an object watched for it (SceneObject::WatchActivation), or a behaviour of
    // one, may have been shown or hidden or moved: its own flag set (hiding everything below it),
    // a behaviour enabled or disabled, a copy done building, a destruction begun, a new parent;
    // and whenever a scene is loaded, built or unloaded, or a canvas first shown or sorted anew.
    // It tells the UI that the canvases shown are still the ones it last found, in that order.
    std::uint64_t ActivationVersion() const { return activationVersion_; }
    void ActivationChanged() { ++activationVersion_; }

    // Whether a backend draws the frames. Headless, what only shows on the screen (where each
    // particle of a trail flies) is not worked out; what the game can see still is.
    bool IsPresentationDrawn() const { return presentationDrawn_; }
    void SetPresentationDrawn(bool drawn) { presentationDrawn_ = drawn; }

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class SceneManager;
    friend class ObjectPool;

    // Lifecycle plumbing used by SceneObject and Behaviour.
    SceneObject& BeginCopy(const Template& templ, SceneObject* parent);
    SceneObject& FinishCopy(SceneObject& copy);
    void OnBehaviourAttached(Behaviour& behaviour);
    void PropagateActivation(SceneObject& object, bool active);
    void ActivateBehaviour(Behaviour& behaviour);
    void DeactivateBehaviour(Behaviour& behaviour, bool objectHidden);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void DestroyBehaviourNow(Behaviour& behaviour);
    void TearDown(SceneObject& object);
    void RunPendingStarts();
    void RunUpdates(BehaviourList list);
    void RunFrameSystems(FramePhase phase);
    void FrameSystemReturned();
    void FlushDestroyed();

    EngineOptions options_;
    Time time_;
    InputState input_;
    AssetRegistry assets_;
    CoroutineRunner coroutines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<ObjectPool> pool_;

    BehaviourRegistry registry_;
    std::vector<Ref<Behaviour>> pendingStarts_;
    std::vector<Ref<Behaviour>> startsBeingRun_;
    // Set when a behaviour wakes or is shown: only then can a waiting Start have come due.
    bool startsMayBeDue_ = false;
    std::vector<Ref<SceneObject>> destroyedObjects_;
    std::vector<Ref<Behaviour>> destroyedBehaviours_;

    struct FrameSystemEntry {
        int id;
        FramePhase phase;
        // Apart from the list, so the list may grow while the system runs without moving it.
        std::unique_ptr<FrameSystem> step;
    };
    std::vector<FrameSystemEntry> frameSystems_;
    // A system removed while one runs (itself, maybe) lives until that one has returned.
    std::vector<std::unique_ptr<FrameSystem>> removedFrameSystems_;
    int runningFrameSystems_ = 0;
    int nextFrameSystem_ = 0;
    double presentationTime_ = 0.0;
    bool applicationPaused_ = false;
    bool tearingDown_ = false;
    bool quitRequested_ = false;
    bool presentationDrawn_ = false;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t layoutVersion_ = 0;
    std::uint64_t interactionVersion_ = 0;
    std::uint64_t activationVersion_ = 0;
};

}  // namespace Platform
