#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Ref.h"
#include "platform/Scene.h"

namespace Platform {

class Engine;

using SceneBuild = std::function<void(Engine&, Scene&)>;

// How a scene is made. A city scene is "loaded in the background" over loadFrames frames before
// it is built, so the loading screen sees its progress move.
struct SceneRecipe {
    SceneRecipe() = default;
    explicit SceneRecipe(SceneBuild build_, int loadFrames_ = 8)
        : build(std::move(build_)), loadFrames(loadFrames_) {}

    SceneBuild build;
    int loadFrames = 8;
    // When given, makes the part of the scene that needs no engine (a city's meshes) beside the
    // frames while a background load's frames pass, and returns the build that puts it into
    // the scene, used instead of `build`: the frame that builds the scene only puts it together.
    // A scene loaded at once makes it in that frame.
    std::function<SceneBuild()> prepare;
};

// A background load in progress. Progress climbs to 0.9 while loading; the scene is built when
// activation is allowed, and then progress is 1 and isDone is set.
struct SceneLoad {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
    Ref<Scene> scene;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, SceneRecipe recipe);
    bool IsRegistered(const std::string& name) const;

    // Replaces every loaded scene (but the kept objects) with this one and restarts game time.
    // An unknown name logs an error and leaves an empty main scene of that name.
    Scene& LoadMainScene(const std::string& name);
    // Adds a scene beside the loaded ones, in the background. Unknown name: error, no load.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Unloads at once, destroying every object of the scene.
    void UnloadScene(Scene& scene);

    Ref<Scene> FindScene(const std::string& name) const;
    Scene& MainScene() const { return *scenes_.front(); }
    Scene& PersistentScene() const { return *persistent_; }
    std::size_t LoadedSceneCount() const { return scenes_.size(); }
    Scene& LoadedScene(std::size_t index) const { return *scenes_.at(index); }

    // Advances the background loads; the engine calls it once at the start of every frame.
    void Step();
    // Destroys every scene, the kept objects last (app exit).
    void UnloadAll();

private:
    Scene& BuildScene(const std::string& name, std::future<SceneBuild> prepared = {});
    void DestroySceneObjects(Scene& scene);

    struct PendingLoad {
        std::shared_ptr<SceneLoad> load;
        int framesLoaded = 0;
        int loadFrames = 1;
        std::future<SceneBuild> prepared;  // of a recipe with a prepare step
    };

    Engine& engine_;
    std::map<std::string, SceneRecipe, std::less<>> recipes_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] is the main scene
    std::unique_ptr<Scene> persistent_;
    std::vector<PendingLoad> pending_;
};

}  // namespace Platform
