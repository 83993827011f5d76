/*
 * Passes a behaviour's own switch and its timed sequences on to the engine, which it reaches
 * through its object. Changing the switch first tells the object, then asks the engine to act, but
 * only when the behaviour has been awakened and its object is shown. Sequences go to the engine's
 * runner with the behaviour itself as their owner.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Platform {

Behaviour::~Behaviour() {
    if (registered_ && object_ != nullptr) {
        object_->GetEngine().Unregister(*this);
    }
}

Engine& Behaviour::GetEngine() const {
    return object_->GetEngine();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (object_ != nullptr) {
        object_->ReportActivationChange();
        object_->ReportLayoutChange();
    }
    // Testing awakened_ first keeps a behaviour without an object away from object_, which is set
    // before any hook runs.
    if (!awakened_ || destroying_ || !object_->ActiveInHierarchy()) {
        return;
    }
    Engine& engine = GetEngine();
    if (enabled) {
        engine.ActivateBehaviour(*this);
    } else {
        engine.DeactivateBehaviour(*this, false);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

Coroutine Behaviour::StartCoroutine(Task task) {
    if (!task.Valid()) {
        return {};
    }
    if (destroying_ || !object_->ActiveInHierarchy()) {
        Log::Error("A timed sequence cannot start on \"" + object_->Name() +
                   "\" while it is hidden; show it first");
        return {};
    }
    Engine& engine = GetEngine();
    return engine.Coroutines().Start(*this, std::move(task), engine.GetTime());
}

void Behaviour::StopCoroutine(Coroutine coroutine) {
    GetEngine().Coroutines().Stop(coroutine);
}

void Behaviour::StopAllCoroutines() {
    GetEngine().Coroutines().StopAll(*this);
}

}  // namespace Platform
