/*
 * Checks the mixer without an audio device: sources are started in an engine, a sync carries their
 * state to the mixer, and Mix fills a buffer whose samples are compared with hand-computed values.
 * Playing, stopping, hiding or muting reaches the mixed sound at the next sync, so the tests sync
 * before they mix. Mix moves the voices forward, so successive calls in one test read successive
 * stretches of a clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AudioSettings.h"
#include "platform/Engine.h"
#include "platform/SoundSource.h"
#include "platform/VoiceMixer.h"

using Platform::AudioClip;
using Platform::AudioSettings;
using Platform::Engine;
using Platform::SoundSource;
using Platform::VoiceMixer;

namespace {

constexpr int DeviceRate = 100;

struct VoiceMixerTest : ::testing::Test {
    Engine engine;
    VoiceMixer mixer{DeviceRate};

    // The mute switch is static and outlives the fixture, so it is set back here even when a test
    // stops halfway.
    ~VoiceMixerTest() override { AudioSettings::SetMuted(false); }

    SoundSource& Play(std::vector<float> samples, int sampleRate = DeviceRate, bool loop = false,
                      float volume = 1.0f) {
        auto& source = engine.CreateObject("Sound").AddBehaviour<SoundSource>();
        source.SetClip(
            std::make_shared<const AudioClip>(AudioClip{"Clip", sampleRate, std::move(samples)}));
        source.SetLoop(loop);
        source.SetVolume(volume);
        source.Play();
        return source;
    }

    // What the frame's sync hands over to the device.
    void Sync() { mixer.Apply(mixer.Follow(engine)); }

    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames), 0.0f);
        mixer.Mix(out.data(), frames);
        return out;
    }
};

void ExpectSamples(const std::vector<float>& got, const std::vector<float>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], expected[i], 1e-6f) << "sample " << i;
    }
}

}  // namespace

TEST_F(VoiceMixerTest, SoundsAtOnceAddUpAndClipAtFullScale) {
    Play(std::vector<float>(8, 0.3f));
    Play(std::vector<float>(8, 0.5f));
    Sync();
    ExpectSamples(Mix(2), {0.8f, 0.8f});
    Play(std::vector<float>(8, 0.5f));
    // Clipping just the final sum would give 1.0 here, since 1.3 - 0.09 is still past full scale;
    // the order in which voices are added therefore matters.
    Play(std::vector<float>(8, -0.9f), DeviceRate, false, 0.1f);
    Sync();
    EXPECT_EQ(mixer.VoiceCount(), 4u);
    // 0.3 + 0.5 + 0.5 is past full scale; the quiet one's -0.09 is taken from the clipped sum.
    ExpectSamples(Mix(1), {0.91f});
}

TEST_F(VoiceMixerTest, AClipAtHalfTheDevicesRateIsStretchedBetweenItsSamplesThenEnds) {
    // At 50 against 100 the read position moves half a sample per output sample: 0, 0.5, 1 and so
    // on up to 2.5. At 3.0 there is no next sample to blend towards, so four samples give six
    // outputs and 0.6 is not reached.
    Play({0.0f, 0.2f, 0.4f, 0.6f}, DeviceRate / 2);
    Sync();
    ExpectSamples(Mix(8), {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.0f, 0.0f});
    // The voice that ran out goes at the next sync.
    Sync();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(VoiceMixerTest, ALoopedClipStartsOverAndNeverEnds) {
    // The position wraps on reaching the last sample, so the three samples repeat as 0.1, 0.2 and
    // the 0.3 is not heard.
    Play({0.1f, 0.2f, 0.3f}, DeviceRate, true);
    Sync();
    const std::vector<float> out = Mix(9);
    ExpectSamples(out, {0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.2f, 0.1f, 0.2f, 0.1f});
    Sync();
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

TEST_F(VoiceMixerTest, TheSoundSwitchSilencesPlayingVoicesAndBringsThemBack) {
    Play(std::vector<float>(100, 0.5f), DeviceRate, false, 0.5f);
    Sync();
    ExpectSamples(Mix(1), {0.25f});
    AudioSettings::SetMuted(true);
    Sync();
    ExpectSamples(Mix(2), {0.0f, 0.0f});
    AudioSettings::SetMuted(false);
    Sync();
    ExpectSamples(Mix(1), {0.25f});
}

TEST_F(VoiceMixerTest, AStoppedOrHiddenSourceEndsItsVoice) {
    SoundSource& stopped = Play(std::vector<float>(100, 0.25f), DeviceRate, true);
    SoundSource& hidden = Play(std::vector<float>(100, 0.5f), DeviceRate, true);
    Sync();
    ExpectSamples(Mix(1), {0.75f});
    stopped.Stop();
    Sync();
    ExpectSamples(Mix(1), {0.5f});
    hidden.Object().SetActive(false);
    Sync();
    ExpectSamples(Mix(1), {0.0f});
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST_F(VoiceMixerTest, PlayingAgainRestartsTheClipInsteadOfAddingASecondVoice) {
    SoundSource& source = Play({0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    Sync();
    ExpectSamples(Mix(2), {0.1f, 0.2f});
    source.Play();
    Sync();
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    ExpectSamples(Mix(2), {0.1f, 0.2f});
}
