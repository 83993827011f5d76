/*
 * Checks sound playback, the global volume switches and the generated sample data. The fixture
 * holds an engine with one source, and the playback tests move time on by stepping the engine,
 * 1/60 s a step. Mute and master volume are static settings shared by the sources, and a new
 * engine is expected to start them afresh. The synth tests need no engine and compare sample
 * values directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSettings.h"
#include "platform/AudioSynth.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SoundSource.h"

using Platform::AudioClip;
using Platform::AudioSettings;
using Platform::AudioSynth;
using Platform::Engine;
using Platform::SoundSource;

namespace {

Platform::AudioClipPtr Clip(float seconds) {
    return std::make_shared<const AudioClip>(AudioSynth::Tone(440, seconds));
}

struct SoundSourceTest : ::testing::Test {
    Engine engine;
    // Members are initialised in declaration order, so the engine has to stay above this line,
    // which calls into it.
    SoundSource& source = engine.CreateObject("IngameAudioController").AddBehaviour<SoundSource>();

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.StepFixed();
        }
    }
};

}  // namespace

TEST_F(SoundSourceTest, PlaysForTheLengthOfItsClipAlsoWhileTheGameIsPaused) {
    source.SetClip(Clip(0.5f));
    source.Play();
    engine.SetTimeScale(0.0f);  // the pause popup's sounds still play out
    // 29 frames are 0.483 s and 31 are 0.517 s, on either side of the 0.5 s clip. Frame 30 falls
    // right on the end, where rounding could decide, so it is not checked.
    RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 29.0f / 60.0f, 1e-5f);
    RunFrames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, ALoopingSourceWrapsAroundAndPlayingAgainStartsOver) {
    source.SetClip(Clip(0.5f));
    source.SetLoop(true);
    source.Play();
    RunFrames(45);
    EXPECT_TRUE(source.IsPlaying());
    // 45 frames are 0.75 s: one full pass of 0.5 s, then 0.25 s of the next.
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4f);

    const auto plays = source.PlayCount();
    source.Play();
    EXPECT_EQ(source.Time(), 0.0f);
    EXPECT_EQ(source.PlayCount(), plays + 1);  // the mixer starts a new voice
}

TEST_F(SoundSourceTest, HidingItsObjectStopsIt) {
    source.SetClip(Clip(2.0f));
    source.Play();
    // No frame runs between this call and the check, so the stop has to show at once.
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SoundSourceTest, WithoutAClipNothingPlaysAndTheLogSaysSo) {
    Platform::LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("The sound source on \"IngameAudioController\" has no sound to play"));
}

TEST_F(SoundSourceTest, SwitchingSoundOffSilencesEverySourceAtOnce) {
    SoundSource& other = engine.CreateObject("Window").AddBehaviour<SoundSource>();
    source.SetClip(Clip(1.0f));
    other.SetClip(Clip(1.0f));
    other.SetVolume(0.5f);
    source.Play();
    other.Play();
    // The master volume multiplies a source's own: 0.8 * 0.5 = 0.4.
    AudioSettings::SetMasterVolume(0.8f);
    EXPECT_FLOAT_EQ(other.AudibleVolume(), 0.4f);

    AudioSettings::SetMuted(true);
    EXPECT_EQ(source.AudibleVolume(), 0.0f);
    EXPECT_EQ(other.AudibleVolume(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());  // on, unheard: the game's sound player waits as ever
    // Muting leaves the master volume stored, so unmuting brings 0.8 back without setting it
    // again.
    AudioSettings::SetMuted(false);
    EXPECT_FLOAT_EQ(source.AudibleVolume(), 0.8f);
}

TEST(AudioSettings, ANewEngineStartsWithSoundOn) {
    {
        Engine engine;
        AudioSettings::SetMuted(true);
        AudioSettings::SetMasterVolume(0.1f);
    }
    Engine engine;
    EXPECT_FALSE(AudioSettings::Muted());
    EXPECT_EQ(AudioSettings::MasterVolume(), 1.0f);
}

TEST(AudioSynth, ToneHasItsPitchLengthAndRate) {
    const AudioClip tone = AudioSynth::Tone(100, 0.5f, Platform::Waveform::Sine, 8000);
    EXPECT_EQ(tone.sampleRate, 8000);
    EXPECT_EQ(tone.SampleCount(), 4000u);
    EXPECT_FLOAT_EQ(tone.Length(), 0.5f);
    int rises = 0;  // upward zero crossings: one per period
    // Starts at 1 because a sample is compared with the one before it. 100 Hz for 0.5 s makes 50
    // periods, but a rise at the very first sample has no predecessor, hence the tolerance of 1.
    for (std::size_t i = 1; i < tone.samples.size(); ++i) {
        rises += tone.samples[i - 1] < 0.0f && tone.samples[i] >= 0.0f ? 1 : 0;
    }
    EXPECT_NEAR(rises, 50, 1);
}

TEST(AudioSynth, ShapingKeepsTheSoundWithinItsBounds) {
    // A square wave keeps magnitude 1, so the magnitude after shaping is the gain itself. At 1000
    // samples a second an index is a time in milliseconds.
    const AudioClip square = AudioSynth::Tone(50, 1.0f, Platform::Waveform::Square, 1000);
    const AudioClip faded = AudioSynth::Decay(square, 0.25f);
    EXPECT_NEAR(std::abs(faded.samples[250]), 0.5f, 0.01f);
    EXPECT_NEAR(std::abs(faded.samples[500]), 0.25f, 0.01f);

    const AudioClip shaped = AudioSynth::ApplyEnvelope(square, {0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_NEAR(shaped.samples.front(), 0.0f, 1e-6f);
    EXPECT_NEAR(std::abs(shaped.samples[500]), 0.5f, 1e-6f);
    EXPECT_NEAR(shaped.samples.back(), 0.0f, 0.01f);

    const AudioClip loud = AudioSynth::Normalize(AudioSynth::Gain(square, 0.1f), 0.9f);
    EXPECT_FLOAT_EQ(std::abs(loud.samples[3]), 0.9f);
}

TEST(AudioSynth, MixingLastsAsLongAsTheLongerClipAndRefusesAnotherRate) {
    const AudioClip thump = AudioSynth::Tone(80, 0.2f);
    const AudioClip click = AudioSynth::Noise(0.05f);
    const AudioClip hit = AudioSynth::Mix(click, thump, 0.5f);
    EXPECT_EQ(hit.SampleCount(), thump.SampleCount());
    // The click ended at 0.05 s, so the last sample is the second clip alone, scaled by the mix
    // gain.
    EXPECT_FLOAT_EQ(hit.samples.back(), thump.samples.back() * 0.5f);
    EXPECT_EQ(AudioSynth::Concatenate(thump, click).SampleCount(),
              thump.SampleCount() + click.SampleCount());

    Platform::LogCapture log;
    const AudioClip other = AudioSynth::Tone(80, 0.2f, Platform::Waveform::Sine, 44100);
    EXPECT_EQ(AudioSynth::Mix(thump, other).samples, thump.samples);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AudioSynth, NoiseRepeatsWithItsSeedAndLeavesTheGamesDiceAlone) {
    Platform::Random::SetGlobalSeed(3);
    const AudioClip first = AudioSynth::Noise(0.1f, 9);
    const std::uint32_t roll = Platform::Random::Global().NextUInt32();
    Platform::Random::SetGlobalSeed(3);
    // The same roll comes up with and without noise made before it, so the noise takes no numbers
    // from the global generator.
    EXPECT_EQ(Platform::Random::Global().NextUInt32(), roll);
    EXPECT_EQ(AudioSynth::Noise(0.1f, 9).samples, first.samples);
    EXPECT_NE(AudioSynth::Noise(0.1f, 10).samples, first.samples);
}
