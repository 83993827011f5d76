#pragma once

#include <deque>

#include "flow/Singleton.h"
#include "platform/AudioClip.h"
#include "platform/Ref.h"
#include "platform/SoundSource.h"

namespace Crashyard::Controllers {

// Plays the short sounds of balls and windows. Sounds that come close together overlap on
// further sources instead of cutting each other off.
class IngameAudioController final : public Singleton<IngameAudioController> {
public:
    void PlayAudio(const Platform::AudioClipPtr& clip);

    Platform::SoundSource* MainSource() const { return AudioSource.Get(); }
    std::size_t FurtherSourceCount() const { return AudioSources.size(); }

protected:
    void OnSingletonAwake() override;

private:
    // An idle further source, or a new one when every one of them is busy.
    Platform::SoundSource& GetAudioSource();

    Platform::Ref<Platform::SoundSource> AudioSource;
    std::deque<Platform::Ref<Platform::SoundSource>> AudioSources;
};

}  // namespace Crashyard::Controllers
