// An output that records what the game plays: every frame it mixes the
// frame's length of sound (the unscaled frame time at the output rate) with
// the same mixer the sound device uses, and keeps it. Headless runs step a
// fixed time, so a recording repeats sample for sample; tests read it to
// check what a player hears (a squish right after a press, a music loop
// without a click, nothing above full scale).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/voice_mixer.h"

namespace sl {

class RecordingAudioOutput : public AudioOutput {
public:
    explicit RecordingAudioOutput(int rate = 44100) : mixer_(rate) {}

    void render(const std::vector<VoiceView>& voices, float dt) override;
    const char* name() const override { return "recording"; }

    int rate() const { return mixer_.outputRate(); }
    // Interleaved stereo, -1..1.
    const std::vector<float>& stereo() const { return stereo_; }
    // Writes a 16-bit PCM stereo WAV file; false with the reason in error.
    bool writeWav(const std::filesystem::path& file, std::string& error) const;

private:
    VoiceMixer mixer_;
    std::vector<float> stereo_;
    double owedFrames_ = 0;  // the fraction of a sample frame carried to the next
};

}  // namespace sl
