/*
 * Turns registered recipes into scenes, at once through LoadMainScene or over several frames
 * through LoadSceneAsync, and takes them down again. An asynchronous load waits in pending_ while
 * Step advances it; once its frames are up and activation is allowed, Step passes it to
 * BuildScene, where both routes meet. The scene of kept objects is held apart from scenes_, so
 * replacing the main scene leaves it alone.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <system_error>

#include "platform/BackgroundWork.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace Platform {

namespace {
constexpr float ReadyProgress = 0.9f;
const char* const PersistentSceneName = "DontDestroyOnLoad";
}  // namespace

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(PersistentSceneName)) {
    persistent_->loaded_ = true;
    auto main = std::make_unique<Scene>("Main");
    main->loaded_ = true;
    scenes_.push_back(std::move(main));
}

// Destroying the objects goes through engine_, which must still be usable here.
SceneManager::~SceneManager() {
    UnloadAll();
}

void SceneManager::Register(std::string name, SceneRecipe recipe) {
    recipes_.insert_or_assign(std::move(name), std::move(recipe));
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return recipes_.find(name) != recipes_.end();
}

Scene& SceneManager::LoadMainScene(const std::string& name) {
    pending_.clear();
    while (!scenes_.empty()) {
        UnloadScene(*scenes_.back());
    }
    engine_.RestartGameTime();
    return BuildScene(name);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    const auto recipe = recipes_.find(name);
    if (recipe == recipes_.end()) {
        Log::Error("Scene \"" + name + "\" cannot be loaded: no scene has that name");
        return nullptr;
    }
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    // At least one frame, so Step never divides by zero.
    PendingLoad pending{load, 0, std::max(1, recipe->second.loadFrames), {}};
    if (recipe->second.prepare) {
        try {
            pending.prepared = std::async(BesideTheFrames, recipe->second.prepare);
        } catch (const std::system_error&) {
            // No thread to be had: the scene is made whole in the frame that builds it.
        }
    }
    pending_.push_back(std::move(pending));
    return load;
}

void SceneManager::Step() {
    // Building a scene may ask for further loads; those land in the emptied pending_ and wait for
    // the next Step, leaving the vector being walked untouched.
    std::vector<PendingLoad> loads;
    loads.swap(pending_);
    for (PendingLoad& pending : loads) {
        SceneLoad& load = *pending.load;
        // With loadFrames 3, progress reads 0.3, 0.6, then 0.9. The cap holds it at 0.9 for as
        // long as allowSceneActivation is false.
        pending.framesLoaded = std::min(pending.framesLoaded + 1, pending.loadFrames);
        load.progress =
            ReadyProgress * static_cast<float>(pending.framesLoaded) / pending.loadFrames;
        if (pending.framesLoaded < pending.loadFrames || !load.allowSceneActivation) {
            pending_.push_back(std::move(pending));
            continue;
        }
        load.scene = Ref<Scene>(&BuildScene(load.sceneName, std::move(pending.prepared)));
        load.progress = 1.0f;
        load.isDone = true;
    }
}

Scene& SceneManager::BuildScene(const std::string& name, std::future<SceneBuild> prepared) {
    auto owned = std::make_unique<Scene>(name);
    Scene& scene = *owned;
    // Listed before its recipe runs, so FindScene already finds it while it is being built.
    scenes_.push_back(std::move(owned));
    engine_.TreeChanged();
    engine_.ActivationChanged();
    const auto recipe = recipes_.find(name);
    if (recipe == recipes_.end()) {
        Log::Error("Scene \"" + name + "\" has no recipe; it stays empty");
    } else if (recipe->second.build || recipe->second.prepare) {
        // Everything the recipe makes is shown together once it is done, so behaviours find
        // their scene data filled in at Awake.
        scene.building_ = true;
        engine_.ActivationChanged();
        try {
            // A recipe with `prepare` has its `build` ignored. get() waits if the preparation is
            // still running and rethrows what it threw, for the catch below; without a valid
            // future, `prepare` runs here in full.
            const SceneBuild build = !recipe->second.prepare ? recipe->second.build
                                     : prepared.valid()      ? prepared.get()
                                                             : recipe->second.prepare();
            if (build) {
                build(engine_, scene);
            }
        } catch (const std::exception& error) {
            Log::Error("Building scene \"" + name + "\" failed: " + error.what());
        }
        // Reached after a failed build too, so whatever was made before the exception is still
        // shown.
        scene.building_ = false;
        engine_.ActivationChanged();
    }
    scene.loaded_ = true;
    // Activating one root can destroy or add others, so the walk uses weak handles taken
    // beforehand instead of roots_ itself.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : scene.roots_) {
        roots.emplace_back(root.get());
    }
    for (const Ref<SceneObject>& root : roots) {
        if (SceneObject* alive = root.Get(); alive && alive->ActiveInHierarchy()) {
            engine_.PropagateActivation(*alive, true);
        }
    }
    return scene;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (&scene == persistent_.get()) {
        Log::Error("The scene of kept objects cannot be unloaded");
        return;
    }
    const auto it = std::find_if(scenes_.begin(), scenes_.end(),
                                 [&](const auto& owned) { return owned.get() == &scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Taken out of the list before anything is destroyed: FindScene no longer returns it, and a
    // repeated unload of it meanwhile ends at the lookup above.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    engine_.TreeChanged();
    engine_.ActivationChanged();
    owned->loaded_ = false;
    DestroySceneObjects(*owned);
}

void SceneManager::DestroySceneObjects(Scene& scene) {
    // Ends only because DestroyImmediate removes the object from roots_.
    while (!scene.roots_.empty()) {
        engine_.DestroyImmediate(*scene.roots_.back());
    }
}

Ref<Scene> SceneManager::FindScene(const std::string& name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name) {
            return Ref<Scene>(scene.get());
        }
    }
    return {};
}

void SceneManager::UnloadAll() {
    pending_.clear();
    while (!scenes_.empty()) {
        UnloadScene(*scenes_.back());
    }
    // Kept objects go last, after every other scene; their emptied scene stays in place.
    if (persistent_) {
        DestroySceneObjects(*persistent_);
    }
}

}  // namespace Platform
