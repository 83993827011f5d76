/*
 * Hands out copies of templates and takes them back, building a new one only when none is waiting.
 * Buckets are keyed by template address, and each copy carries that key in poolTemplate_, which is
 * how Despawn finds where it belongs. Waiting copies sit under the inactive storage object and are
 * held only by Ref, so one may be destroyed meanwhile and its entry is then found empty.
 */
#include "platform/ObjectPool.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace Platform {

// Built on first use, and again if the earlier one has been destroyed.
SceneObject& ObjectPool::Storage() {
    if (SceneObject* storage = storage_.Get()) {
        return *storage;
    }
    SceneObject& storage = engine_.CreateObjectInScene("Pool", engine_.Scenes().PersistentScene());
    storage.SetActive(false);
    storage_ = Ref<SceneObject>(&storage);
    return storage;
}

SceneObject& ObjectPool::Spawn(const TemplatePtr& templ, Vec3 position, Quat rotation,
                               SceneObject* parent) {
    Bucket& bucket = buckets_[templ.get()];
    if (!bucket.templ) {
        bucket.templ = templ;
    }
    // The copy returned last goes out first.
    while (!bucket.idle.empty()) {
        Ref<SceneObject> idle = bucket.idle.back();
        bucket.idle.pop_back();
        SceneObject* copy = idle.Get();
        if (copy == nullptr) {
            continue;  // destroyed while it waited in the pool
        }
        copy->SetParentKeepingLocal(parent, &engine_.Scenes().MainScene());
        // Placed before it is shown: a behaviour that starts in OnEnable, as ParticleEffect can,
        // reads the object's position there.
        copy->SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        Notify(*copy, true);
        return *copy;
    }
    SceneObject& copy = engine_.Instantiate(*templ, position, rotation, parent);
    // Set before OnSpawn runs, so a behaviour that despawns its object from there still finds the
    // bucket.
    copy.poolTemplate_ = templ.get();
    ++bucket.created;
    Notify(copy, true);
    return copy;
}

void ObjectPool::Despawn(SceneObject& object) {
    const auto bucket = buckets_.find(object.poolTemplate_);
    if (object.poolTemplate_ == nullptr || bucket == buckets_.end()) {
        Log::Error("\"" + object.Name() +
                   "\" did not come from the object pool; destroyed instead");
        engine_.Destroy(object);
        return;
    }
    SceneObject& storage = Storage();
    if (object.Parent() == &storage) {
        return;  // already back
    }
    Notify(object, false);
    object.SetActive(false);
    object.SetParentKeepingLocal(&storage);
    bucket->second.idle.emplace_back(&object);
}

void ObjectPool::Notify(SceneObject& object, bool spawned) {
    const Ref<SceneObject> alive(&object);
    // Callbacks may destroy the object or its behaviours, so the targets are gathered first as
    // Refs and checked before each call.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* behaviour : object.GetBehavioursInChildren<Behaviour>(true)) {
        targets.emplace_back(behaviour);
    }
    for (const Ref<Behaviour>& target : targets) {
        if (!alive) {
            return;
        }
        if (!target) {
            continue;
        }
        // An exception is logged and the remaining behaviours are still told.
        try {
            if (spawned) {
                target->OnSpawn();
            } else {
                target->OnDespawn();
            }
        } catch (const std::exception& error) {
            Log::Error(std::string(spawned ? "OnSpawn" : "OnDespawn") + " failed: " + error.what());
        }
    }
}

void ObjectPool::DestroyIdle(const Template& templ) {
    const auto bucket = buckets_.find(&templ);
    if (bucket == buckets_.end()) {
        return;
    }
    for (const Ref<SceneObject>& idle : bucket->second.idle) {
        if (SceneObject* copy = idle.Get()) {
            engine_.Destroy(*copy);
        }
    }
    // The bucket stays, so copies in play can still return to it; its created count is not
    // lowered.
    bucket->second.idle.clear();
}

std::size_t ObjectPool::IdleCount(const Template& templ) const {
    const auto bucket = buckets_.find(&templ);
    if (bucket == buckets_.end()) {
        return 0;
    }
    std::size_t count = 0;
    for (const Ref<SceneObject>& idle : bucket->second.idle) {
        count += idle ? 1 : 0;
    }
    return count;
}

// Counts copies built, not spawns: spawning, despawning and reusing one copy leaves it at 1.
std::size_t ObjectPool::CreatedCount(const Template& templ) const {
    const auto bucket = buckets_.find(&templ);
    return bucket == buckets_.end() ? 0 : bucket->second.created;
}

}  // namespace Platform
