#pragma once

#include <cstdint>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"

namespace Crashyard {

// The single-instance base of the game's services. Instance() finds the one T of the loaded
// scenes or makes it on first use; a second T destroys its whole object at creation; the one
// instance survives scene loads. Once it has been destroyed (app exit), Instance() yields an
// empty handle for good, and every caller copes with that.
template <class T>
class Singleton : public Platform::Behaviour {
public:
    static Platform::Ref<T> Instance() {
        State& state = ClassState();
        Platform::Engine* engine = Platform::Engine::Current();
        if (state.isApplicationQuitting || engine == nullptr || engine->IsShuttingDown()) {
            return {};
        }
        if (!state.instance) {
            if (T* existing = engine->FindObjectOfType<T>()) {
                state.instance = Platform::Ref<T>(existing);
            } else {
                Platform::SceneObject& object = engine->CreateObject(Platform::TypeName<T>());
                object.AddBehaviour<T>();  // its creation step registers it
            }
        }
        return state.instance;
    }

    void Awake() final {
        State& state = ClassState();
        if (state.instance && state.instance.Get() != static_cast<T*>(this)) {
            isDuplicate_ = true;
            GetEngine().Destroy(Object());
            return;
        }
        state.instance = Platform::Ref<T>(static_cast<T*>(this));
        GetEngine().DontDestroyOnLoad(Object());
        OnSingletonAwake();
    }

    // A subclass that overrides this calls Singleton<T>::OnDestroy() too.
    void OnDestroy() override {
        // A refused duplicate going away leaves the real instance reachable.
        if (isDuplicate_) {
            return;
        }
        State& state = ClassState();
        state.isApplicationQuitting = true;
        state.instance.Reset();
    }

protected:
    // The creation work of the service itself; runs once, on the registered instance only.
    virtual void OnSingletonAwake() {}

private:
    struct State {
        Platform::Ref<T> instance;
        bool isApplicationQuitting = false;
        std::uint64_t engineGeneration = 0;
    };

    // Class-wide state of T, started afresh for every new engine (tests make many).
    static State& ClassState() {
        static State state;
        const std::uint64_t generation = Platform::Engine::Generation();
        if (state.engineGeneration != generation) {
            state = State{};
            state.engineGeneration = generation;
        }
        return state;
    }

    bool isDuplicate_ = false;
};

}  // namespace Crashyard
