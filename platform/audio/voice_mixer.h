// Mixes the audible voices of the audio system into an output stream: the
// sound device's callback pulls samples, the game hands over a snapshot of
// its voices once per frame.
//
// The game's snapshot is the authority on what plays and where; between
// snapshots each voice keeps its own cursor so playback is smooth. A voice
// in a new snapshot is matched to a playing one (same clip and source, its
// cursor near the reported position) and keeps that cursor; a voice that
// drifted too far jumps to the reported position; voices that vanished
// fade out over a few milliseconds instead of clicking.
//
// Pitch resamples by linear interpolation (a pitch of 2 plays an octave up
// in half the time); negative pitch plays at its size, as the source does.
// Thread safety: setVoices and mix may run on different threads.
#pragma once

#include <mutex>
#include <vector>

#include "platform/audio/audio_output.h"

namespace sl {

class VoiceMixer {
public:
    explicit VoiceMixer(int outputRate);

    // The voices of this frame (called on the game's thread).
    void setVoices(const std::vector<VoiceView>& voices);
    // Fills frames interleaved stereo samples (called on the audio thread).
    void mix(float* stereo, int frames);

    int outputRate() const { return outputRate_; }
    int playingVoices();

    // How far (seconds) a voice's cursor may drift from the game's position
    // before it jumps.
    static constexpr double kResyncSeconds = 0.08;

private:
    struct Voice {
        const AudioClip* clip = nullptr;
        const AudioClip* take = nullptr;  // whose samples sound
        std::string source;
        double cursor = 0;  // seconds into the clip
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        float fade = 1;       // 1 playing, falls to 0 when fading out
        bool fading = false;  // no longer in the game's snapshot
        bool ended = false;
    };
    float sampleAt(const Voice& v, double seconds) const;

    int outputRate_;
    std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace sl
