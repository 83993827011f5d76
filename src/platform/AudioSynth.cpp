/*
 * Generates mono clips from waveforms and noise, then shapes and joins them. The generators start
 * from Silence, which settles the sample count, and overwrite its zeros. The other operations take
 * their main clip by value, edit that copy and return it, so calls can be nested. Joining two
 * clips works sample by sample and therefore needs equal rates.
 */
#include "platform/AudioSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"

namespace Platform {

namespace {

std::size_t SamplesFor(float seconds, int sampleRate) {
    // Written as a negated comparison so that NaN also gives 0 samples.
    if (!(seconds > 0.0f) || sampleRate <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate)));
}

// One period's shape at phase 0..1.
float Wave(Waveform waveform, double phase) {
    // Keeps only the fraction of the phase: 2.25 becomes 0.25, and −0.25 becomes 0.75.
    const auto p = static_cast<float>(phase - std::floor(phase));
    switch (waveform) {
        case Waveform::Sine:
            return std::sin(2.0f * Pi * p);
        case Waveform::Square:
            return p < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            // Rises from −1 at phase 0 to 1 at 0.5, then falls back, crossing 0 at 0.25 and 0.75.
            return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case Waveform::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

bool SameRate(const AudioClip& a, const AudioClip& b, const char* operation) {
    if (a.sampleRate == b.sampleRate) {
        return true;
    }
    Log::Error(std::string("AudioSynth: cannot ") + operation + " a clip of " +
               std::to_string(b.sampleRate) + " Hz into one of " + std::to_string(a.sampleRate) +
               " Hz; make both at the same rate");
    return false;
}

}  // namespace

AudioClip AudioSynth::Silence(float seconds, int sampleRate) {
    AudioClip clip;
    clip.sampleRate = sampleRate;
    clip.samples.assign(SamplesFor(seconds, sampleRate), 0.0f);
    return clip;
}

AudioClip AudioSynth::Tone(float frequency, float seconds, Waveform waveform, int sampleRate) {
    return Sweep(frequency, frequency, seconds, waveform, sampleRate);
}

AudioClip AudioSynth::Sweep(float fromFrequency, float toFrequency, float seconds,
                            Waveform waveform, int sampleRate) {
    AudioClip clip = Silence(seconds, sampleRate);
    const std::size_t count = clip.samples.size();
    // Counted in periods and summed step by step, so a changing frequency bends the wave without a
    // jump. At 22050 Hz, a 441 Hz tone advances 0.02 per sample, or 50 samples per period.
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        clip.samples[i] = Wave(waveform, phase);
        // Runs from 0 at the first sample to 1 at the last; a single sample would otherwise divide
        // by zero.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        const float frequency = fromFrequency + (toFrequency - fromFrequency) * along;
        phase += static_cast<double>(frequency) / sampleRate;
    }
    return clip;
}

AudioClip AudioSynth::Noise(float seconds, std::uint64_t seed, int sampleRate) {
    AudioClip clip = Silence(seconds, sampleRate);
    // A generator of its own, so the same seed, length and rate give the same clip again.
    Random random(seed);
    for (float& sample : clip.samples) {
        sample = random.Range(-1.0f, 1.0f);
    }
    return clip;
}

AudioClip AudioSynth::ApplyEnvelope(AudioClip clip, Envelope envelope) {
    const float rate = static_cast<float>(std::max(1, clip.sampleRate));
    const float length = clip.Length();
    const float releaseStart = std::max(0.0f, length - envelope.release);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float level = envelope.sustain;
        // With an attack of 0 this test never holds, so the division is not reached; the decay
        // branch is guarded in the same way.
        if (t < envelope.attack) {
            level = t / envelope.attack;
        } else if (t < envelope.attack + envelope.decay) {
            level = 1.0f + (envelope.sustain - 1.0f) * (t - envelope.attack) / envelope.decay;
        }
        if (t >= releaseStart && envelope.release > 0.0f) {
            // The release multiplies whatever level was reached, so a clip too short for its
            // attack and decay still fades. With sustain 0.6 and release 0.1, a one-second clip is
            // at about 0.3 after 0.95 seconds.
            level *= std::max(0.0f, 1.0f - (t - releaseStart) / envelope.release);
        }
        clip.samples[i] *= level;
    }
    return clip;
}

AudioClip AudioSynth::Decay(AudioClip clip, float halfLife) {
    if (!(halfLife > 0.0f)) {
        return clip;
    }
    // The factor that, multiplied once per sample, reaches 0.5 after halfLife: 0.1 seconds at
    // 22050 Hz takes 2205 samples.
    const double perSample = std::pow(0.5, 1.0 / (halfLife * std::max(1, clip.sampleRate)));
    double level = 1.0;
    for (float& sample : clip.samples) {
        sample = static_cast<float>(sample * level);
        level *= perSample;
    }
    return clip;
}

AudioClip AudioSynth::LowPass(AudioClip clip, float cutoffFrequency) {
    if (!(cutoffFrequency > 0.0f) || clip.sampleRate <= 0) {
        return clip;
    }
    const float dt = 1.0f / static_cast<float>(clip.sampleRate);
    const float rc = 1.0f / (2.0f * Pi * cutoffFrequency);
    // The share of the distance to the input covered per sample, between 0 and 1. At 0.5, a steady
    // input of 1 gives 0.5, 0.75, 0.875; a lower cutoff makes the share smaller.
    const float alpha = dt / (rc + dt);
    float previous = 0.0f;
    for (float& sample : clip.samples) {
        previous += alpha * (sample - previous);
        sample = previous;
    }
    return clip;
}

AudioClip AudioSynth::Gain(AudioClip clip, float gain) {
    for (float& sample : clip.samples) {
        sample *= gain;
    }
    return clip;
}

AudioClip AudioSynth::Normalize(AudioClip clip, float peak) {
    float loudest = 0.0f;
    for (const float sample : clip.samples) {
        loudest = std::max(loudest, std::abs(sample));
    }
    // A silent or empty clip comes back unchanged, which avoids dividing by zero. A loudest sample
    // of 0.3 with a peak of 0.9 gives a gain of 3.
    return loudest > 0.0f ? Gain(std::move(clip), peak / loudest) : clip;
}

AudioClip AudioSynth::Mix(AudioClip a, const AudioClip& b, float gainOfB) {
    if (!SameRate(a, b, "mix")) {
        return a;
    }
    if (b.samples.size() > a.samples.size()) {
        // Pads `a` with silence so that the loop can add all of `b`; a longer `a` keeps its tail.
        a.samples.resize(b.samples.size(), 0.0f);
    }
    for (std::size_t i = 0; i < b.samples.size(); ++i) {
        // Sums are not limited: 0.8 plus 0.5 gives 1.3, which Normalize can scale down afterwards.
        a.samples[i] += b.samples[i] * gainOfB;
    }
    return a;
}

AudioClip AudioSynth::Concatenate(AudioClip a, const AudioClip& b) {
    // With differing rates, `a` is returned without `b`.
    if (SameRate(a, b, "append")) {
        a.samples.insert(a.samples.end(), b.samples.begin(), b.samples.end());
    }
    return a;
}

}  // namespace Platform
