/*
 * Narrows the lists gathered by Active() to the sounds now playing and to one camera, keeping
 * their order: loaded scenes first, kept objects last.
 */
#include "platform/RenderQueries.h"

#include <algorithm>

namespace Platform {

std::vector<SoundSource*> RenderQueries::PlayingSounds(Engine& engine) {
    std::vector<SoundSource*> sounds = Active<SoundSource>(engine);
    std::erase_if(sounds, [](const SoundSource* sound) { return !sound->IsPlaying(); });
    return sounds;
}

Camera* RenderQueries::MainCamera(Engine& engine) {
    const std::vector<Camera*> cameras = Active<Camera>(engine);
    const auto main = std::find_if(cameras.begin(), cameras.end(),
                                   [](const Camera* camera) { return camera->IsMain(); });
    if (main != cameras.end()) {
        return *main;
    }
    // With no camera marked main, a loaded scene's camera wins over a kept one.
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace Platform
