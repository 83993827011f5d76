#include <memory>

#include "app/art/MatchArt.h"
#include "platform/AudioSynth.h"

namespace Crashyard::Art {

using namespace Platform;

namespace {

using Synth = AudioSynth;

AudioClipPtr Named(const char* name, AudioClip clip) {
    clip.name = name;
    return std::make_shared<const AudioClip>(std::move(clip));
}

// A wooden "tock": a falling low tone for the body of the bat, a bright click of noise for the
// contact and a little ring of the wood after it.
AudioClip BatHit() {
    AudioClip body = Synth::Decay(Synth::Sweep(360.0f, 150.0f, 0.22f), 0.035f);
    AudioClip click = Synth::Decay(Synth::LowPass(Synth::Noise(0.05f, 7), 5000.0f), 0.006f);
    AudioClip ring = Synth::Decay(Synth::Tone(920.0f, 0.18f, Waveform::Triangle), 0.03f);
    return Synth::Normalize(Synth::Mix(Synth::Mix(body, click, 0.8f), ring, 0.25f), 0.9f);
}

// A dull boom that drops in pitch, with a crackle over it.
AudioClip Boom(float seconds, float fromFrequency, std::uint64_t seed, float halfLife) {
    AudioClip thump = Synth::Decay(Synth::Sweep(fromFrequency, 35.0f, seconds), halfLife);
    AudioClip rumble =
        Synth::Decay(Synth::LowPass(Synth::Noise(seconds, seed), 700.0f), halfLife * 1.4f);
    AudioClip crackle =
        Synth::Decay(Synth::LowPass(Synth::Noise(seconds * 0.5f, seed + 1), 3500.0f), 0.05f);
    return Synth::Mix(Synth::Mix(thump, rumble, 1.4f), crackle, 0.5f);
}

AudioClip Bomb() {
    return Synth::Normalize(Boom(0.7f, 140.0f, 21, 0.12f), 0.9f);
}

AudioClip Explosion() {
    AudioClip boom = Boom(1.3f, 110.0f, 31, 0.25f);
    AudioClip crack = Synth::Decay(Synth::Noise(0.08f, 33), 0.01f);
    return Synth::Normalize(Synth::Mix(boom, crack, 0.7f), 0.95f);
}

// Glass: a sharp crash of bright noise, then shards tinkling at high pitches as they fall.
AudioClip BreakingGlass() {
    AudioClip crash = Synth::Decay(Synth::Noise(0.7f, 41), 0.07f);
    AudioClip shards = Synth::Silence(0.75f);
    const float pitches[] = {3100.0f, 4200.0f, 2600.0f, 5200.0f, 3700.0f, 4700.0f};
    for (int i = 0; i < 6; ++i) {
        AudioClip ping = Synth::Concatenate(
            Synth::Silence(0.04f + 0.09f * static_cast<float>(i)),
            Synth::Decay(Synth::Tone(pitches[i], 0.12f, Waveform::Triangle), 0.02f));
        shards = Synth::Mix(shards, ping, 0.5f);
    }
    return Synth::Normalize(Synth::Mix(crash, shards, 0.9f), 0.85f);
}

// A metronome's tick: a high wooden knock over a click of noise, gone in a few hundredths of a
// second, so that it marks a moment and never covers the bat.
AudioClip Tick() {
    AudioClip knock = Synth::Decay(Synth::Tone(1800.0f, 0.05f, Waveform::Triangle), 0.008f);
    AudioClip overtone = Synth::Decay(Synth::Tone(4100.0f, 0.03f), 0.004f);
    AudioClip click = Synth::Decay(Synth::LowPass(Synth::Noise(0.02f, 51), 9000.0f), 0.002f);
    return Synth::Normalize(Synth::Mix(Synth::Mix(knock, overtone, 0.35f), click, 0.5f), 0.7f);
}

}  // namespace

AudioClipPtr BatHitSound() {
    static const AudioClipPtr clip = Named("BatHit", BatHit());
    return clip;
}

AudioClipPtr BombSound() {
    static const AudioClipPtr clip = Named("Bomb", Bomb());
    return clip;
}

AudioClipPtr BreakingWindowSound() {
    static const AudioClipPtr clip = Named("BreakingWindow", BreakingGlass());
    return clip;
}

AudioClipPtr ExplosionSound() {
    static const AudioClipPtr clip = Named("Explosion", Explosion());
    return clip;
}

AudioClipPtr TimingTickSound() {
    static const AudioClipPtr clip = Named("TimingTick", Tick());
    return clip;
}

}  // namespace Crashyard::Art
