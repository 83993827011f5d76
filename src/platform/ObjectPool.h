#pragma once

#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace Platform {

class Engine;

// Copies of templates, reused instead of built anew during play. Taking a copy shows it at the
// given world position and rotation, under the parent (or at the root of the main scene), then
// calls OnSpawn on every behaviour of the copy and its children. Returning it calls OnDespawn on
// them, hides it and keeps it under the pool's own hidden object, which survives scene loads.
class ObjectPool {
public:
    explicit ObjectPool(Engine& engine) : engine_(engine) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    SceneObject& Spawn(const TemplatePtr& templ, Vec3 position, Quat rotation,
                       SceneObject* parent = nullptr);
    SceneObject& Spawn(const TemplatePtr& templ, SceneObject* parent = nullptr) {
        return Spawn(templ, {}, Quat::Identity(), parent);
    }
    // The behaviour T on the root of a new copy; null (with the copy returned) if it has none.
    template <class T>
    T* Spawn(const TemplatePtr& templ, Vec3 position, Quat rotation,
             SceneObject* parent = nullptr) {
        SceneObject& copy = Spawn(templ, position, rotation, parent);
        return copy.GetBehaviour<T>();
    }

    // An object that did not come from the pool is destroyed instead, with an error line; one
    // that is already back in the pool is left alone.
    void Despawn(SceneObject& object);

    // Destroys the copies of the template waiting in the pool, for one not wanted again soon:
    // what they hold (meshes, their GPU copies) goes with them. Copies in play come back as usual.
    void DestroyIdle(const Template& templ);

    std::size_t IdleCount(const Template& templ) const;
    std::size_t CreatedCount(const Template& templ) const;

private:
    struct Bucket {
        TemplatePtr templ;
        std::vector<Ref<SceneObject>> idle;
        std::size_t created = 0;
    };

    SceneObject& Storage();
    static void Notify(SceneObject& object, bool spawned);

    Engine& engine_;
    std::unordered_map<const Template*, Bucket> buckets_;
    Ref<SceneObject> storage_;
};

}  // namespace Platform
