// The sound device: an AudioOutput that opens SDL's default playback
// device and mixes the game's voices into it (see voice_mixer.h). When no
// device can be opened (no sound card, a CI machine) it says so once in the
// log and behaves like the silent output; the game never notices.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_output.h"
#include "platform/audio/voice_mixer.h"

namespace sl::render {

class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;

    void render(const std::vector<VoiceView>& voices, float dt) override;
    const char* name() const override { return device_ ? "sdl" : "sdl (no device)"; }
    bool hasDevice() const { return device_ != 0; }

private:
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    std::unique_ptr<sl::VoiceMixer> mixer_;
};

}  // namespace sl::render
