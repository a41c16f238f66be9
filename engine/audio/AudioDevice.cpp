#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

struct AudioDevice::State {
    SDL_AudioDeviceID device = 0;
    Mixer* mixer = nullptr;
    bool keepPlayed = false;
    // About three seconds of what was played, far more than a frame leaves undrained.
    SpscQueue<int16_t, 1 << 17> played;

    static void Pull(void* userdata, Uint8* stream, int bytes) {
        auto& state = *static_cast<State*>(userdata);
        auto* samples = reinterpret_cast<int16_t*>(stream);
        const int count = bytes / static_cast<int>(sizeof(int16_t));
        state.mixer->Mix(samples, count);
        if (state.keepPlayed)
            for (int i = 0; i < count; ++i) state.played.Push(samples[i]);
    }
};

AudioDevice::AudioDevice() : state_(std::make_unique<State>()) {}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(Mixer& mixer, bool keepPlayed, std::string& error) {
    Close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    state_->mixer = &mixer;
    state_->keepPlayed = keepPlayed;
    SDL_AudioSpec want{};
    want.freq = mixer.sampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: short enough to feel instant, long enough not to starve
    want.callback = &State::Pull;
    want.userdata = state_.get();
    // No changes allowed: SDL converts to what the hardware takes, so the mixer's samples are the ones
    // played and the ones kept.
    state_->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (state_->device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(state_->device, 0);
    return true;
}

void AudioDevice::Close() {
    if (state_->device == 0) return;
    SDL_CloseAudioDevice(state_->device);  // waits for a running callback
    state_->device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::isOpen() const { return state_->device != 0; }

bool AudioDevice::lost() const {
    return state_->device != 0 && SDL_GetAudioDeviceStatus(state_->device) == SDL_AUDIO_STOPPED;
}

size_t AudioDevice::TakePlayed(int16_t* out, size_t max) {
    size_t taken = 0;
    while (taken < max && state_->played.Pop(out[taken])) ++taken;
    return taken;
}

}  // namespace engine
