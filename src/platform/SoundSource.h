#pragma once

#include <cstdint>
#include <utility>

#include "platform/AudioClip.h"
#include "platform/Behaviour.h"
#include "platform/PresentationOrder.h"

namespace Platform {

// Plays a clip at its object. Playback runs on unscaled time, so a sound goes on while the game
// is paused; the mixer hears AudibleVolume(), which is 0 while sound is switched off
// (AudioSettings). A mixer starts a voice whenever PlayCount() changes, from Time(), and ends it
// when IsPlaying() turns false. Hiding the object stops the sound.
class SoundSource : public Behaviour {
public:
    const AudioClipPtr& Clip() const { return clip_; }
    // A new clip stops what was playing.
    void SetClip(AudioClipPtr clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool playOnEnable) { playOnEnable_ = playOnEnable; }

    // From the start, also when it is already playing.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Seconds into the clip.
    float Time() const { return time_; }
    std::uint64_t PlayCount() const { return playCount_; }
    float AudibleVolume() const;

    // What Update does with the frame's unscaled time; tests may call it.
    void Advance(float unscaledSeconds);

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;
    int UpdateOrder() const override { return PresentationUpdateOrder; }

private:
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnEnable_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
    std::uint64_t playCount_ = 0;
};

}  // namespace Platform
