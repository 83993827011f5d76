#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/Coroutine.h"
#include "platform/Ref.h"

namespace Platform {

class Engine;
class SceneObject;

// A piece of game logic attached to a scene object. The engine calls the hooks:
//   Awake        once, when the object is first shown (at once if it already is)
//   OnEnable     each time the behaviour becomes active (object shown and behaviour enabled)
//   Start        once, before the first Update
//   Update       every frame while active; LateUpdate after every Update of the frame
//   OnDisable    each time it stops being active, and before destruction
//   OnDestroy    once, when destroyed
//   OnSpawn / OnDespawn   when its object is taken from / returned to the object pool
//   OnApplicationPause    when the app goes to the background (true) and returns (false)
// Behaviours run in ascending UpdateOrder(), then in the order they were first shown.
class Behaviour : public Lifetime {
public:
    Behaviour() = default;
    ~Behaviour() override;

    SceneObject& Object() const { return *object_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Starts a timed sequence; it runs at once up to its first wait. Refused (and logged) when
    // the object is hidden, like a sequence could never run there.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    template <class T>
    T* GetBehaviour() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnSpawn() {}
    virtual void OnDespawn() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual int UpdateOrder() const { return 0; }

    // Whether the class has its own Update / LateUpdate; the frame skips those that do not.
    bool HasUpdate() const { return hasUpdate_; }
    bool HasLateUpdate() const { return hasLateUpdate_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class BehaviourRegistry;
    friend class CoroutineRunner;

    void RefreshStepping() { stepping_ = started_ && activeNotified_ && !destroying_; }

    SceneObject* object_ = nullptr;  // the owner; set before any hook runs
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool activeNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    // Started, shown and not being destroyed: the frame passes every behaviour with a step and
    // runs only these, so the one answer is kept rather than three asked each frame.
    bool stepping_ = false;
    bool registered_ = false;
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    int registryOrder_ = 0;
    std::array<std::size_t, 3> registrySlots_{};
    int runningCoroutines_ = 0;
};

namespace Detail {
// True unless T is known to keep Behaviour's empty hook. A hook declared where it cannot be
// looked at from here counts as overridden, which is always safe.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; }) {
        return !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    } else {
        return true;
    }
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; }) {
        return !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    } else {
        return true;
    }
}
}  // namespace Detail

}  // namespace Platform
