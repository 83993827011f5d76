/*
 * Turns the state of the sound sources into voices and sums these into the device's buffer. Follow
 * compares the active sources with what it remembered of them and returns the differences, Apply
 * carries these into voices_, and Mix plays what voices_ holds. Follow works on tracked_ and
 * nextVoice_ and leaves voices_ alone, so of the three it is Apply and Mix that must not overlap.
 */
#include "platform/VoiceMixer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RenderQueries.h"
#include "platform/SoundSource.h"

namespace Platform {

void VoiceMixer::Mix(float* out, int frames) {
    for (Voice& voice : voices_) {
        if (voice.done || !voice.clip || voice.clip->samples.empty()) {
            voice.done = true;
            continue;
        }
        const auto& samples = voice.clip->samples;
        // Clip samples passed per output sample: a 22050 Hz clip on a 44100 Hz device advances by
        // 0.5.
        const double step = static_cast<double>(voice.clip->sampleRate) / deviceRate_;
        const auto count = static_cast<double>(samples.size());
        for (int i = 0; i < frames; ++i) {
            // The blend below also reads samples[at + 1], so the position must stay below the last
            // index: with 4 samples, 2.5 blends samples[2] and samples[3] half and half, while 3.0
            // already counts as the end.
            if (voice.position >= count - 1) {
                if (!voice.loop) {
                    voice.done = true;
                    break;
                }
                voice.position = 0.0;
            }
            const auto at = static_cast<std::size_t>(voice.position);
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(at));
            const float sample = samples[at] + (samples[at + 1] - samples[at]) * fraction;
            // Added to what `out` already holds, so the buffer must be filled with silence or
            // earlier sound on entry.
            out[i] = std::clamp(out[i] + sample * voice.volume, -1.0f, 1.0f);
            voice.position += step;
        }
    }
}

VoiceMixer::Changes VoiceMixer::Follow(Engine& engine) {
    Changes changes;
    std::vector<Voice>& started = changes.started;
    std::unordered_map<std::uint64_t, float>& volumes = changes.volumes;
    std::vector<std::uint64_t>& stopped = changes.stopped;

    for (SoundSource* source : RenderQueries::Active<SoundSource>(engine)) {
        Tracked& tracked = tracked_[source];
        // The map is keyed by address, so the entry may be new or left by another source that
        // stood there; either way it begins with play count 0 and no voice.
        if (tracked.source.Get() != source) {
            tracked = Tracked{Ref<SoundSource>(source), 0, 0};
        }
        // A changed play count means a new start even while the earlier voice still sounds; that
        // voice is stopped and replaced under a new id. Ids begin at 1, since 0 stands for no
        // voice.
        if (source->IsPlaying() && source->PlayCount() != tracked.playCount && source->Clip()) {
            if (tracked.voice != 0) {
                stopped.push_back(tracked.voice);
            }
            Voice voice;
            voice.id = ++nextVoice_;
            voice.clip = source->Clip();
            voice.position = static_cast<double>(source->Time()) * voice.clip->sampleRate;
            voice.loop = source->Loop();
            voice.volume = source->AudibleVolume();
            tracked.voice = voice.id;
            started.push_back(std::move(voice));
        } else if (!source->IsPlaying() && tracked.voice != 0) {
            stopped.push_back(tracked.voice);
            tracked.voice = 0;
        } else if (tracked.voice != 0) {
            volumes[tracked.voice] = source->AudibleVolume();
        }
        // Taken over even if no voice began: a play without a clip is not made up for when a clip
        // is set later.
        tracked.playCount = source->PlayCount();
    }
    // Sources that went away (hidden, destroyed) fall silent.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        if (!it->second.source || !it->second.source->IsActiveAndEnabled()) {
            if (it->second.voice != 0) {
                stopped.push_back(it->second.voice);
            }
            it = tracked_.erase(it);
        } else {
            ++it;
        }
    }
    return changes;
}

std::vector<VoiceMixer::Voice> VoiceMixer::Apply(Changes changes) {
    const std::vector<std::uint64_t>& stopped = changes.stopped;
    const std::unordered_map<std::uint64_t, float>& volumes = changes.volumes;
    std::vector<Voice> finished;
    for (Voice& voice : voices_) {
        // The id of a voice that ended by itself and was already removed matches nothing here,
        // which does no harm.
        if (std::find(stopped.begin(), stopped.end(), voice.id) != stopped.end()) {
            voice.done = true;
        } else if (const auto volume = volumes.find(voice.id); volume != volumes.end()) {
            voice.volume = volume->second;
        }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->done) {
            finished.push_back(std::move(*it));
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    for (Voice& voice : changes.started) {
        voices_.push_back(std::move(voice));
    }
    return finished;
}

}  // namespace Platform
