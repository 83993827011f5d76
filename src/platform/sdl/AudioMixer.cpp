/*
 * Opens the SDL device and connects two threads: Callback mixes the voices on SDL's audio thread,
 * while Sync brings them up to date from the engine.
 */
#include "platform/sdl/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/Log.h"

namespace Platform::Sdl {

AudioMixer::AudioMixer() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &AudioMixer::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // The last 0 allows no changes to the format, so SDL converts where needed and Callback can
    // count on mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device_ == 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return;
    }
    voices_ = std::make_unique<VoiceMixer>(obtained.freq);
    // The device opens paused; voices_ must exist before this call, as Callback uses it unchecked.
    SDL_PauseAudioDevice(device_, 0);
}

AudioMixer::~AudioMixer() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
}

void AudioMixer::Callback(void* mixer, std::uint8_t* stream, int length) {
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float));
    std::fill(out, out + frames, 0.0f);
    static_cast<AudioMixer*>(mixer)->voices_->Mix(out, frames);
}

void AudioMixer::Sync(Engine& engine) {
    if (device_ == 0) {
        return;
    }
    // Worked out before locking, so the audio thread is held up only while Apply runs.
    VoiceMixer::Changes changes = voices_->Follow(engine);
    SDL_LockAudioDevice(device_);
    // Released here, on the main thread, once the device is unlocked.
    const std::vector<VoiceMixer::Voice> finished = voices_->Apply(std::move(changes));
    SDL_UnlockAudioDevice(device_);
}

}  // namespace Platform::Sdl
