/*
 * Streams a mono mix into one OpenAL source through a small set of reused buffers. The constructor
 * either builds the whole chain or leaves device_ null, and the other methods test that null
 * before they touch OpenAL or the mixer. On a frame, Sync first lets the mixer follow the engine's
 * sounds, then Refill takes back the buffers already played, fills them anew and queues them
 * again.
 */
#include "platform/web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Log.h"

namespace Platform::Web {

namespace {
constexpr int SampleRate = 44100;
// Four buffers of 1024 samples: about 93 ms ahead, enough for a frame the browser is late with.
constexpr int BufferFrames = 1024;
constexpr int BufferCount = 4;
}  // namespace

struct WebAudio::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::array<ALuint, BufferCount> buffers{};
    // Buffers not queued on the source: all of them at first, none after a Refill.
    std::vector<ALuint> free;
};

WebAudio::WebAudio() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    device->context =
        device->device != nullptr ? alcCreateContext(device->device, nullptr) : nullptr;
    if (device->context == nullptr || alcMakeContextCurrent(device->context) == ALC_FALSE) {
        Log::Warning("No sound: the browser has no Web Audio");
        if (device->device != nullptr) {
            alcCloseDevice(device->device);
        }
        return;
    }
    alGenSources(1, &device->source);
    alGenBuffers(BufferCount, device->buffers.data());
    device->free.assign(device->buffers.begin(), device->buffers.end());
    device_ = std::move(device);
    voices_ = std::make_unique<VoiceMixer>(SampleRate);
}

WebAudio::~WebAudio() {
    if (!device_) {
        return;
    }
    alSourceStop(device_->source);
    // The source goes before its buffers, because OpenAL refuses to delete a buffer still queued
    // on a source.
    alDeleteSources(1, &device_->source);
    alDeleteBuffers(BufferCount, device_->buffers.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device_->context);
    alcCloseDevice(device_->device);
}

void WebAudio::Sync(Engine& engine) {
    if (!device_) {
        return;
    }
    // One thread in the browser: the mixing never runs at the same time as this.
    voices_->Apply(voices_->Follow(engine));
    Refill();
}

void WebAudio::Refill() {
    ALint processed = 0;
    alGetSourcei(device_->source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(device_->source, 1, &done);
        device_->free.push_back(done);
    }
    std::array<float, BufferFrames> mixed{};
    std::array<std::int16_t, BufferFrames> samples{};
    for (const ALuint buffer : device_->free) {
        mixed.fill(0.0f);
        voices_->Mix(mixed.data(), BufferFrames);
        std::transform(mixed.begin(), mixed.end(), samples.begin(), [](float sample) {
            // Clamped before the cast: a loud mix of 1.5 becomes 32767 instead of overflowing 16
            // bits.
            return static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        });
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), SampleRate);
        alSourceQueueBuffers(device_->source, 1, &buffer);
    }
    device_->free.clear();
    ALint state = 0;
    // Queuing does not start a source, so the first Refill, which finds it not yet playing, also
    // starts it here.
    alGetSourcei(device_->source, AL_SOURCE_STATE, &state);
    // Started again after the page ran dry (hidden, or a long frame).
    if (state != AL_PLAYING) {
        alSourcePlay(device_->source);
    }
}

}  // namespace Platform::Web
