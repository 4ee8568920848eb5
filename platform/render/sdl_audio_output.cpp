/*
 * Feeds the game's voices to SDL: render hands the current voices to the mixer, and SDL calls
 * callback, on its own thread, to have that mixer fill each buffer. Without a device both the
 * mixing and render stay idle.
 */
#include "platform/render/sdl_audio_output.h"

#include <SDL2/SDL.h>

#include "platform/core/log.h"

namespace sl::render {

SdlAudioOutput::SdlAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("No sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: short enough for a squish to feel immediate
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Exists before the device opens, so the callback has a mixer from its first call.
    mixer_ = std::make_unique<VoiceMixer>(want.freq);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log::info(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (got.freq != want.freq) {
        // Only the rate may differ from the request; the mixer is rebuilt under the lock because
        // the callback uses it.
        SDL_LockAudioDevice(device_);
        mixer_ = std::make_unique<VoiceMixer>(got.freq);
        SDL_UnlockAudioDevice(device_);
    }
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        // Closing ends the callbacks before mixer_ is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::render(const std::vector<VoiceView>& voices, float) {
    if (device_)
        mixer_->setVoices(voices);
}

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A stereo float frame takes 8 bytes, so 4096 bytes are 512 frames.
    out->mixer_->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace sl::render
