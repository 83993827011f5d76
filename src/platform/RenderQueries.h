#pragma once

#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Light.h"
#include "platform/Matrix4.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneObject.h"
#include "platform/SoundSource.h"
#include "platform/Text3D.h"

namespace Platform {

// What a backend draws and plays this frame: the shown and enabled presentation components of
// every loaded scene and of the objects kept across loads, in tree order. Hidden objects (the
// pool's idle copies among them) are left out.
class RenderQueries {
public:
    template <class T>
    static std::vector<T*> Active(Engine& engine) {
        std::vector<T*> found;
        SceneManager& scenes = engine.Scenes();
        for (std::size_t i = 0; i < scenes.LoadedSceneCount(); ++i) {
            Collect(scenes.LoadedScene(i), found);
        }
        Collect(scenes.PersistentScene(), found);
        return found;
    }
    // Every one, shown or hidden, in the same order; a list to keep while the engine's
    // TreeVersion() stays the same, and to ask each member IsActiveAndEnabled() of.
    template <class T>
    static std::vector<T*> All(Engine& engine) {
        std::vector<T*> found;
        SceneManager& scenes = engine.Scenes();
        for (std::size_t i = 0; i < scenes.LoadedSceneCount(); ++i) {
            CollectAll(scenes.LoadedScene(i), found);
        }
        CollectAll(scenes.PersistentScene(), found);
        return found;
    }

    // Skinned ones (character bodies) among them.
    static std::vector<MeshRenderer*> MeshRenderers(Engine& engine) {
        return Active<MeshRenderer>(engine);
    }
    static std::vector<ParticleEffect*> ParticleEffects(Engine& engine) {
        return Active<ParticleEffect>(engine);
    }
    static std::vector<Text3D*> Texts(Engine& engine) { return Active<Text3D>(engine); }
    static std::vector<Light*> Lights(Engine& engine) { return Active<Light>(engine); }
    static std::vector<SoundSource*> PlayingSounds(Engine& engine);
    // The first active camera marked main, else the first active camera; null when none.
    static Camera* MainCamera(Engine& engine);

    // Where an object's mesh goes in the world, as SceneObject::TransformPoint places points.
    static Matrix4 ObjectToWorld(const SceneObject& object) {
        return Matrix4::TRS(object.Position(), object.Rotation(), object.LossyScale());
    }

private:
    template <class T>
    static void Collect(const Scene& scene, std::vector<T*>& found) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            for (T* component : scene.Root(r).GetBehavioursInChildren<T>()) {
                if (component->IsActiveAndEnabled()) {
                    found.push_back(component);
                }
            }
        }
    }
    template <class T>
    static void CollectAll(const Scene& scene, std::vector<T*>& found) {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            const std::vector<T*> inTree = scene.Root(r).GetBehavioursInChildren<T>(true);
            found.insert(found.end(), inTree.begin(), inTree.end());
        }
    }
};

}  // namespace Platform
