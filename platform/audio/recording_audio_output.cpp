/*
 * Mixes each frame's voices onto the end of a growing stereo buffer and can write the whole buffer
 * out as a WAV file. The mixer is given the frame's voices before it mixes, because it renders the
 * set it last received. Samples stay in floating point until the file is written.
 */
#include "platform/audio/recording_audio_output.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace sl {

void RecordingAudioOutput::render(const std::vector<VoiceView>& voices, float dt) {
    // The voices of a frame sound from the frame's start until the next one.
    mixer_.setVoices(voices);
    // With dt = 1/64 s at 44100 Hz a frame owes 689.0625 samples: 689 are mixed and 0.0625 is
    // carried, so every sixteenth frame gets one more and the recording does not drift from game
    // time.
    owedFrames_ += static_cast<double>(dt) * rate();
    const int frames = static_cast<int>(owedFrames_);
    owedFrames_ -= frames;
    if (frames <= 0)
        return;
    const size_t at = stereo_.size();
    stereo_.resize(at + static_cast<size_t>(frames) * 2);
    mixer_.mix(stereo_.data() + at, frames);
}

namespace {

// Writes the low byte first whatever the host's byte order, as WAV requires.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

bool RecordingAudioOutput::writeWav(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(stereo_.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes: 36 bytes of header follow, then the
    // data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 2);  // stereo
    put32(out, static_cast<uint32_t>(rate()));
    put32(out, static_cast<uint32_t>(rate()) * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (float s : stereo_) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Clamping comes first because a louder sample would not fit in 16 bits; full scale maps
        // to 32767 and -32767.
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767))));
    }
    if (!out) {
        error = "writing " + file.string() + " failed";
        return false;
    }
    return true;
}

}  // namespace sl
