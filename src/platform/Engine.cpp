/*
 * Runs the object tree and the lifecycle of its behaviours, one Step per frame. Parents and scenes
 * own objects through unique_ptr, while queues and walks hold Refs that are checked again before
 * use, because any hook may destroy or hide what comes next. Activation flows from
 * PropagateActivation to ActivateBehaviour or DeactivateBehaviour, and Start waits in a queue for
 * the next Step. Destroy hides at once and queues; FlushDestroyed does the freeing near the end of
 * the frame. Exceptions derived from std::exception that lifecycle hooks throw are logged, so one
 * failing behaviour does not stop the others.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Platform {

namespace {
// The engine made last, or null; the destructor clears it only if it still points at the engine
// being destroyed.
Engine* currentEngine = nullptr;
// Goes up with each engine and is not put back when one ends.
std::uint64_t engineGeneration = 0;

// Refs to the behaviours of an object, taken before calling hooks that may change the list.
std::vector<Ref<Behaviour>> BehavioursOf(const SceneObject& object) {
    std::vector<Ref<Behaviour>> refs;
    refs.reserve(object.BehaviourCount());
    for (std::size_t i = 0; i < object.BehaviourCount(); ++i) {
        refs.emplace_back(&object.BehaviourAt(i));
    }
    return refs;
}

// The same snapshot for children; callers test each Ref, since a hook may have freed the child
// meanwhile.
std::vector<Ref<SceneObject>> ChildrenOf(const SceneObject& object) {
    std::vector<Ref<SceneObject>> refs;
    refs.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        refs.emplace_back(&object.Child(i));
    }
    return refs;
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(options) {
    if (currentEngine != nullptr) {
        Log::Error("A second engine was made while one runs; the new one takes over");
    }
    currentEngine = this;
    ++engineGeneration;
    Random::SetGlobalSeed(options_.seed);
    // Made after currentEngine is set, so Current() already finds this engine while the scene
    // manager and the pool are constructed.
    scenes_ = std::make_unique<SceneManager>(*this);
    pool_ = std::make_unique<ObjectPool>(*this);
}

Engine::~Engine() {
    // Set before the scenes unload, so hooks run by the unloading already see IsShuttingDown() as
    // true.
    tearingDown_ = true;
    scenes_->UnloadAll();
    coroutines_.StopEverything();
    pool_.reset();
    scenes_.reset();
    if (currentEngine == this) {
        currentEngine = nullptr;
    }
}

Engine* Engine::Current() {
    return currentEngine;
}

std::uint64_t Engine::Generation() {
    return engineGeneration;
}

// --- objects -----------------------------------------------------------------------------------

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
    // Without a parent the object becomes a root of the main scene.
    if (parent == nullptr) {
        return CreateObjectInScene(std::move(name), scenes_->MainScene());
    }
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    // The reference outlives the move below: only the unique_ptr moves, the object stays where it
    // is on the heap.
    SceneObject& created = *object;
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
    parent->ShapeChanged();
    return created;
}

SceneObject& Engine::CreateObjectInScene(std::string name, Scene& scene) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    object->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
    return created;
}

// First half of making a copy. While building_ is set, PropagateActivation from a parent passes
// the copy by; FinishCopy must follow to clear the flag and wake it. If the template's build
// throws a std::exception, the copy is kept with whatever was added until then.
SceneObject& Engine::BeginCopy(const Template& templ, SceneObject* parent) {
    SceneObject& copy = CreateObject(templ.name, parent);
    copy.building_ = true;
    copy.ReportActivationChange();
    if (templ.build) {
        try {
            templ.build(copy);
        } catch (const std::exception& error) {
            Log::Error("Building \"" + templ.name + "\" failed: " + error.what());
        }
    }
    return copy;
}

SceneObject& Engine::FinishCopy(SceneObject& copy) {
    copy.building_ = false;
    copy.ReportActivationChange();
    // Under a hidden parent nothing wakes here; the copy waits until activation reaches it from
    // above.
    if (copy.ActiveInHierarchy()) {
        PropagateActivation(copy, true);
    }
    return copy;
}

SceneObject& Engine::Instantiate(const Template& templ, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
    SceneObject& copy = BeginCopy(templ, parent);
    // Placed between the two halves, so the hooks that FinishCopy runs find the copy at its final
    // position.
    copy.SetPositionAndRotation(position, rotation);
    return FinishCopy(copy);
}

SceneObject& Engine::Instantiate(const Template& templ, SceneObject* parent) {
    return FinishCopy(BeginCopy(templ, parent));
}

void Engine::Destroy(SceneObject& object) {
    // A second call in the same frame queues nothing and runs no hook again.
    if (object.destroying_) {
        return;
    }
    object.ReportActivationChange();
    if (object.ActiveInHierarchy()) {
        object.ReportLayoutChange();
        // Hidden at once so nothing of it runs again this frame; it is freed at the end.
        object.destroying_ = true;
        // PropagateActivation skips behaviours whose object still counts as active when hiding, so
        // destroying_ has to be set before this call.
        PropagateActivation(object, false);
    }
    object.destroying_ = true;
    destroyedObjects_.emplace_back(&object);
}

// OnDisable runs now if the behaviour was active; OnDestroy and the freeing wait for
// FlushDestroyed.
void Engine::Destroy(Behaviour& behaviour) {
    if (behaviour.destroying_) {
        return;
    }
    behaviour.Object().ReportActivationChange();
    behaviour.Object().ReportLayoutChange();
    if (behaviour.activeNotified_) {
        DeactivateBehaviour(behaviour, true);
    }
    behaviour.destroying_ = true;
    behaviour.RefreshStepping();
    destroyedBehaviours_.emplace_back(&behaviour);
}

// Runs the hooks of the whole subtree while it is still attached, then takes ownership from the
// parent or the scene. The object is freed only on return, when the list that held it is whole
// again.
void Engine::DestroyImmediate(SceneObject& object) {
    TearDown(object);
    std::unique_ptr<SceneObject> owned;
    if (object.parent_ != nullptr) {
        object.parent_->ShapeChanged();
        owned = object.parent_->DetachChild(object);
    } else if (object.scene_ != nullptr) {
        auto& roots = object.scene_->roots_;
        const auto it = std::find_if(roots.begin(), roots.end(),
                                     [&](const auto& root) { return root.get() == &object; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // `owned` frees the object and its subtree here.
}

// Works from the top down: an object's behaviours get OnDestroy before those of its children. An
// object that came through Destroy is already marked, so it is not hidden a second time.
void Engine::TearDown(SceneObject& object) {
    object.ReportActivationChange();
    if (!object.destroying_ && object.ActiveInHierarchy()) {
        object.destroying_ = true;
        PropagateActivation(object, false);
    }
    object.destroying_ = true;
    for (const Ref<Behaviour>& ref : BehavioursOf(object)) {
        if (Behaviour* behaviour = ref.Get()) {
            DestroyBehaviourNow(*behaviour);
        }
    }
    for (const Ref<SceneObject>& child : ChildrenOf(object)) {
        if (SceneObject* alive = child.Get()) {
            TearDown(*alive);
        }
    }
}

// Ends a behaviour without freeing it, which is left to the caller. The order is OnDisable if
// still active, its sequences stopped, OnDestroy, then removal from the registry.
void Engine::DestroyBehaviourNow(Behaviour& behaviour) {
    behaviour.Object().ReportActivationChange();
    if (behaviour.activeNotified_) {
        DeactivateBehaviour(behaviour, true);
    }
    behaviour.destroying_ = true;
    behaviour.RefreshStepping();
    coroutines_.StopAll(behaviour);
    // OnDestroy pairs with Awake: a behaviour that never woke gets none, and clearing the flag
    // first keeps a repeated call from running it twice.
    if (behaviour.awakened_) {
        behaviour.awakened_ = false;
        try {
            behaviour.OnDestroy();
        } catch (const std::exception& error) {
            Log::Error(std::string("OnDestroy failed: ") + error.what());
        }
    }
    Unregister(behaviour);
}

void Engine::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    Scene& persistent = scenes_->PersistentScene();
    if (root->scene_ == &persistent || root->scene_ == nullptr) {
        return;
    }
    auto& roots = root->scene_->roots_;
    const auto it = std::find_if(roots.begin(), roots.end(),
                                 [&](const auto& owned) { return owned.get() == root; });
    if (it == roots.end()) {
        return;
    }
    // Moved out before the erase; erasing a slot that still owned the root would free the whole
    // tree.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots.erase(it);
    root->scene_ = &persistent;
    persistent.roots_.push_back(std::move(owned));
    TreeChanged();
    root->ReportActivationChange();
}

// --- lifecycle ---------------------------------------------------------------------------------

void Engine::OnBehaviourAttached(Behaviour& behaviour) {
    TreeChanged();
    behaviour.Object().ShapeChanged();
    // On a hidden object even Awake waits, until PropagateActivation reaches the behaviour.
    if (behaviour.object_->ActiveInHierarchy()) {
        ActivateBehaviour(behaviour);
    }
}

void Engine::PropagateActivation(SceneObject& object, bool active) {
    for (const Ref<Behaviour>& ref : BehavioursOf(object)) {
        Behaviour* behaviour = ref.Get();
        // Asked again for each behaviour, because an earlier hook in this walk may have freed this
        // one or switched the object back.
        if (behaviour == nullptr || object.ActiveInHierarchy() != active) {
            continue;
        }
        if (active) {
            ActivateBehaviour(*behaviour);
        } else if (behaviour->activeNotified_) {
            DeactivateBehaviour(*behaviour, true);
        } else {
            coroutines_.StopAll(*behaviour);  // a disabled behaviour's sequences end too
        }
    }
    for (const Ref<SceneObject>& ref : ChildrenOf(object)) {
        SceneObject* child = ref.Get();
        // A child switched off by its own flag stays hidden whatever its parent does, so its
        // subtree is left out.
        if (child != nullptr && child->activeSelf_ && !child->building_) {
            PropagateActivation(*child, active);
        }
    }
}

// Awake runs once in a behaviour's life, even if it is disabled; OnEnable runs on each change to
// active. Both flags are set before their hook, so a nested activation cannot call it twice.
void Engine::ActivateBehaviour(Behaviour& behaviour) {
    if (behaviour.destroying_) {
        return;
    }
    const Ref<Behaviour> alive(&behaviour);
    if (!behaviour.awakened_) {
        behaviour.awakened_ = true;
        Register(behaviour);
        pendingStarts_.push_back(alive);
        startsMayBeDue_ = true;
        try {
            behaviour.Awake();
        } catch (const std::exception& error) {
            Log::Error(std::string("Awake failed: ") + error.what());
        }
    }
    // Awake may have destroyed, disabled or hidden the behaviour, or already enabled it through a
    // nested call. The Ref is tested first, since the other tests read the behaviour itself.
    if (!alive || behaviour.destroying_ || !behaviour.enabled_ || behaviour.activeNotified_ ||
        !behaviour.object_->ActiveInHierarchy()) {
        return;
    }
    behaviour.activeNotified_ = true;
    behaviour.RefreshStepping();
    startsMayBeDue_ = true;
    try {
        behaviour.OnEnable();
    } catch (const std::exception& error) {
        Log::Error(std::string("OnEnable failed: ") + error.what());
    }
}

// activeNotified_ pairs each OnDisable with an earlier OnEnable. With objectHidden false the
// behaviour's timed sequences go on.
void Engine::DeactivateBehaviour(Behaviour& behaviour, bool objectHidden) {
    if (!behaviour.activeNotified_) {
        return;
    }
    behaviour.activeNotified_ = false;
    behaviour.RefreshStepping();
    if (objectHidden) {
        // A hidden object's timed sequences end, so a pooled copy never carries one over.
        coroutines_.StopAll(behaviour);
    }
    try {
        behaviour.OnDisable();
    } catch (const std::exception& error) {
        Log::Error(std::string("OnDisable failed: ") + error.what());
    }
}

void Engine::Register(Behaviour& behaviour) {
    if (!behaviour.registered_) {
        behaviour.registered_ = true;
        registry_.Add(behaviour);
    }
}

void Engine::Unregister(Behaviour& behaviour) {
    if (behaviour.registered_) {
        behaviour.registered_ = false;
        registry_.Remove(behaviour);
    }
}

std::size_t Engine::BehaviourCount() const {
    return registry_.Count();
}

// --- time and the frame ------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    // A negative scale becomes 0, which stops game time while unscaled time runs on.
    time_.timeScale = std::max(0.0f, scale);
}

void Engine::Step(float unscaledDeltaTime) {
    const float step = std::max(0.0f, unscaledDeltaTime);
    ++time_.frameCount;
    time_.unscaledDeltaTime = step;
    // With a step of 0.02 and a time scale of 0.5, game time gains 0.01 and unscaled time 0.02.
    time_.deltaTime = step * time_.timeScale;
    time_.unscaledTime += step;
    time_.gameTime += static_cast<double>(time_.deltaTime);

    scenes_->Step();
    // Runs once per Step, so a behaviour woken later in the frame gets its Start in the next one.
    RunPendingStarts();
    RunUpdates(BehaviourList::Update);
    RunUpdates(BehaviourList::LateUpdate);
    coroutines_.ResumeDue(time_);
    RunFrameSystems(FramePhase::AfterSequences);
    coroutines_.ResumeEndOfFrame(time_);
    RunFrameSystems(FramePhase::BeforeDraw);
    // Comes before the presentation systems, so they no longer meet what was destroyed this frame.
    FlushDestroyed();
    presentationTime_ = time_.unscaledTime;
    RunFrameSystems(FramePhase::Presentation);
    input_.EndFrame();
}

void Engine::SetPresentationTime(double unscaledTime) {
    // A frame is never shown before the moment it was stepped to.
    presentationTime_ = std::max(unscaledTime, time_.unscaledTime);
    // These systems run at the end of Step and again on each call here, so anything they add up
    // per call would depend on how often frames are drawn.
    RunFrameSystems(FramePhase::Presentation);
}

void Engine::RunPendingStarts() {
    // Most waiting behaviours sit on hidden or pooled objects for many frames: until one is
    // shown, or a new one wakes, a pass would only put the same list back as it was.
    if (!startsMayBeDue_) {
        return;
    }
    // Cleared before the pass, so a behaviour woken by a Start hook sets it again and the next
    // Step looks once more.
    startsMayBeDue_ = false;
    std::vector<Ref<Behaviour>>& due = startsBeingRun_;
    // Hooks that wake behaviours append to pendingStarts_, now a separate list, so the loop's list
    // does not change under it.
    due.swap(pendingStarts_);
    for (const Ref<Behaviour>& ref : due) {
        Behaviour* behaviour = ref.Get();
        if (behaviour == nullptr || behaviour->started_ || behaviour->destroying_) {
            continue;
        }
        if (!behaviour->activeNotified_) {
            pendingStarts_.push_back(ref);  // starts once it is first active
            continue;
        }
        // Set before the hook, so a Start that throws is not tried again.
        behaviour->started_ = true;
        behaviour->RefreshStepping();
        try {
            behaviour->Start();
        } catch (const std::exception& error) {
            Log::Error(std::string("Start failed: ") + error.what());
        }
    }
    due.clear();  // its room is kept for the next pass
}

void Engine::RunUpdates(BehaviourList list) {
    const bool late = list == BehaviourList::LateUpdate;
    registry_.ForEach(list, [late](Behaviour& behaviour) {
        // Read at the moment of the call, so a behaviour that stopped stepping earlier in this
        // pass is skipped.
        if (!behaviour.stepping_) {
            return;
        }
        try {
            if (late) {
                behaviour.LateUpdate();
            } else {
                behaviour.Update();
            }
        } catch (const std::exception& error) {
            Log::Error(std::string(late ? "LateUpdate" : "Update") + " failed: " + error.what());
        }
    });
}

void Engine::RunFrameSystems(FramePhase phase) {
    // Goes by index and reads the size each time, because a system may add others; one added for
    // this phase still runs in this pass.
    for (std::size_t i = 0; i < frameSystems_.size(); ++i) {
        if (frameSystems_[i].phase != phase) {
            continue;
        }
        const FrameSystem& step = *frameSystems_[i].step;
        ++runningFrameSystems_;
        try {
            step(time_);
        } catch (...) {
            FrameSystemReturned();
            throw;
        }
        FrameSystemReturned();
    }
}

void Engine::FrameSystemReturned() {
    // Passes can nest, so removed systems are freed only when the outermost returns: from 2 to 1
    // they stay, from 1 to 0 they go.
    if (--runningFrameSystems_ == 0) {
        removedFrameSystems_.clear();
    }
}

int Engine::AddFrameSystem(FrameSystem system, FramePhase phase) {
    // Ids start at 1 and are not handed out again after a removal.
    const int id = ++nextFrameSystem_;
    frameSystems_.push_back({id, phase, std::make_unique<FrameSystem>(std::move(system))});
    return id;
}

void Engine::RemoveFrameSystem(int id) {
    std::erase_if(frameSystems_, [&](FrameSystemEntry& entry) {
        if (entry.id != id) {
            return false;
        }
        // Erasing the entry now could destroy a function that is still executing, so it is parked
        // until FrameSystemReturned.
        if (runningFrameSystems_ > 0) {
            removedFrameSystems_.push_back(std::move(entry.step));
        }
        return true;
    });
}

void Engine::FlushDestroyed() {
    // Destroying may destroy more (OnDestroy hooks); go on until nothing is left.
    while (!destroyedBehaviours_.empty() || !destroyedObjects_.empty()) {
        std::vector<Ref<Behaviour>> behaviours;
        // The batch is swapped out, so a Destroy from a hook lands in the emptied member and is
        // taken by the next round.
        behaviours.swap(destroyedBehaviours_);
        for (const Ref<Behaviour>& ref : behaviours) {
            Behaviour* behaviour = ref.Get();
            if (behaviour == nullptr) {
                continue;
            }
            SceneObject& owner = behaviour->Object();
            DestroyBehaviourNow(*behaviour);
            // Frees the behaviour; from here its pointer serves only for comparing.
            std::erase_if(owner.behaviours_,
                          [&](const auto& owned) { return owned.get() == behaviour; });
            owner.ShapeChanged();
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyedObjects_);
        for (const Ref<SceneObject>& ref : objects) {
            // If a parent and its child are both queued, freeing the parent first empties the
            // child's Ref, and the child is passed over.
            if (SceneObject* object = ref.Get()) {
                DestroyImmediate(*object);
            }
        }
    }
    registry_.Compact();
}

void Engine::SetApplicationPaused(bool paused) {
    if (applicationPaused_ == paused) {
        return;
    }
    applicationPaused_ = paused;
    // Collected first and called afterwards, so hooks may create or destroy behaviours without
    // disturbing the registry's walk. Hidden behaviours are told too.
    std::vector<Ref<Behaviour>> everyone;
    registry_.ForEach(BehaviourList::All, [&everyone](Behaviour& behaviour) {
        if (!behaviour.destroying_) {
            everyone.emplace_back(&behaviour);
        }
    });
    for (const Ref<Behaviour>& ref : everyone) {
        if (Behaviour* behaviour = ref.Get()) {
            try {
                behaviour->OnApplicationPause(paused);
            } catch (const std::exception& error) {
                Log::Error(std::string("OnApplicationPause failed: ") + error.what());
            }
        }
    }
}

}  // namespace Platform
