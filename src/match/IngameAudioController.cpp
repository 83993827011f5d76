/*
 * Plays each clip on a source that is idle at that moment: the main one if possible, then a
 * further one, and a newly added one when those are busy. Added sources stay in the list for later
 * sounds, so another is needed only when more sounds overlap than the present sources can carry.
 */
#include "match/IngameAudioController.h"

#include "platform/SceneObject.h"

namespace Crashyard::Controllers {

void IngameAudioController::OnSingletonAwake() {
    Platform::SoundSource* own = GetBehaviour<Platform::SoundSource>();
    if (own == nullptr) {
        // Made on first use, the service has no source of its own yet.
        own = &Object().AddBehaviour<Platform::SoundSource>();
    }
    AudioSource = Platform::Ref<Platform::SoundSource>(own);
}

void IngameAudioController::PlayAudio(const Platform::AudioClipPtr& clip) {
    if (!clip) {
        return;
    }
    Platform::SoundSource* main = AudioSource.Get();
    Platform::SoundSource& source =
        main != nullptr && !main->IsPlaying() ? *main : GetAudioSource();
    source.SetClip(clip);
    source.Play();
}

Platform::SoundSource& IngameAudioController::GetAudioSource() {
    for (const Platform::Ref<Platform::SoundSource>& further : AudioSources) {
        if (further && !further->IsPlaying()) {
            return *further;
        }
    }
    Platform::SoundSource& added = Object().AddBehaviour<Platform::SoundSource>();
    // Kept so that later calls can use this source again once its clip has ended.
    AudioSources.emplace_back(&added);
    return added;
}

}  // namespace Crashyard::Controllers
