#pragma once

#include <vector>

#include "platform/Engine.h"

namespace Platform::Sdl {

// Every active behaviour of type T in the loaded scenes (the kept objects included), in tree
// order: what the renderer and the mixer draw and play this frame.
template <class T>
std::vector<T*> ActiveBehaviours(Engine& engine) {
    std::vector<T*> found;
    auto collect = [&found](const Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            for (T* behaviour : scene.Root(i).GetBehavioursInChildren<T>()) {
                if (behaviour->IsActiveAndEnabled()) {
                    found.push_back(behaviour);
                }
            }
        }
    };
    SceneManager& scenes = engine.Scenes();
    for (std::size_t i = 0; i < scenes.LoadedSceneCount(); ++i) {
        collect(scenes.LoadedScene(i));
    }
    collect(scenes.PersistentScene());
    return found;
}

}  // namespace Platform::Sdl
