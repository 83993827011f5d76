#pragma once

#include <cstdint>

#include "platform/AudioClip.h"

namespace Platform {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay to the sustain level, hold, release: seconds, and the level as 0..1 of the peak.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.1f;
};

// Makes the game's sounds from tones and noise, so no sound file ships with it: a bat hit is a
// short low thump with a click of noise, breaking glass is bright noise that dies away, and so
// on. Every operation takes a clip and gives back a new one, so they nest:
//   AudioSynth::Decay(AudioSynth::Mix(AudioSynth::Tone(110, 0.2f),
//                                     AudioSynth::Noise(0.05f), 0.5f), 0.06f)
// Noise is drawn from its own seed, never from the game's dice.
class AudioSynth {
public:
    static constexpr int DefaultSampleRate = 22050;

    static AudioClip Silence(float seconds, int sampleRate = DefaultSampleRate);
    static AudioClip Tone(float frequency, float seconds, Waveform waveform = Waveform::Sine,
                          int sampleRate = DefaultSampleRate);
    // A tone whose pitch glides from one frequency to another (a falling bomb, a whoosh).
    static AudioClip Sweep(float fromFrequency, float toFrequency, float seconds,
                           Waveform waveform = Waveform::Sine, int sampleRate = DefaultSampleRate);
    static AudioClip Noise(float seconds, std::uint64_t seed = 1,
                           int sampleRate = DefaultSampleRate);

    static AudioClip ApplyEnvelope(AudioClip clip, Envelope envelope);
    // Dies away exponentially: after `halfLife` seconds it is half as loud.
    static AudioClip Decay(AudioClip clip, float halfLife);
    // Takes off what is above the cutoff (one pole): duller glass, a softer thump.
    static AudioClip LowPass(AudioClip clip, float cutoffFrequency);
    static AudioClip Gain(AudioClip clip, float gain);
    // Scales so the loudest sample reaches `peak`.
    static AudioClip Normalize(AudioClip clip, float peak = 0.9f);
    // Plays `b` over `a` (at b's gain), as long as the longer of the two. Clips of another rate
    // than `a` are refused with an error line.
    static AudioClip Mix(AudioClip a, const AudioClip& b, float gainOfB = 1.0f);
    static AudioClip Concatenate(AudioClip a, const AudioClip& b);
};

}  // namespace Platform
