/*
 * Keeps the playing position of a clip in unscaled time: Play starts it, each Update advances it,
 * and at the clip's end it wraps round or stops.
 */
#include "platform/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioSettings.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Platform {

void SoundSource::SetClip(AudioClipPtr clip) {
    clip_ = std::move(clip);
    playing_ = false;
    time_ = 0.0f;
}

void SoundSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SoundSource::Play() {
    if (!clip_ || clip_->Length() <= 0.0f) {
        Log::Warning("The sound source on \"" + Object().Name() + "\" has no sound to play");
        return;
    }
    playing_ = true;
    time_ = 0.0f;
    // Counts restarts of a sound already playing too, but not a refused play.
    ++playCount_;
}

float SoundSource::AudibleVolume() const {
    return AudioSettings::Audible(volume_);
}

void SoundSource::Advance(float unscaledSeconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // time.
    if (!playing_ || !clip_ || !(unscaledSeconds > 0.0f)) {
        return;
    }
    const float length = clip_->Length();
    time_ += unscaledSeconds;
    if (time_ < length) {
        return;
    }
    if (loop_ && length > 0.0f) {
        // Keeps the remainder however long the step was: 5 s into a 2 s loop continues at 1 s.
        time_ = std::fmod(time_, length);
    } else {
        time_ = length;
        playing_ = false;
    }
}

void SoundSource::OnEnable() {
    if (playOnEnable_) {
        Play();
    }
}

void SoundSource::Update() {
    Advance(GetEngine().GetTime().unscaledDeltaTime);
}

}  // namespace Platform
