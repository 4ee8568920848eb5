// Where sound goes. Each frame the audio system hands the output a snapshot
// of every voice that is audible (a playing source or one of its one-shots):
// its clip, its playback position, volume and pitch. A real backend mixes
// samples from that; the silent one keeps the snapshot, so headless runs and
// tests can see what would be heard without any device.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip;

struct VoiceView {
    const AudioClip* clip = nullptr;  // the clip played, as the game knows it
    std::string sourceObject;  // name of the object carrying the source
    double position = 0;       // seconds into the clip
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    int take = 0;  // which of the clip's takes sounds (AudioClip::take)
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called once per frame after playback advanced by dt real seconds.
    virtual void render(const std::vector<VoiceView>& voices, float dt) = 0;
    virtual const char* name() const = 0;
    // Whether it mixes samples (and so needs clips rendered on first use).
    virtual bool mixesSamples() const { return true; }
};

class SilentAudioOutput : public AudioOutput {
public:
    void render(const std::vector<VoiceView>& voices, float dt) override {
        audible = voices;
        secondsRendered += dt;
    }
    const char* name() const override { return "silent"; }
    bool mixesSamples() const override { return false; }

    std::vector<VoiceView> audible;  // the voices of the last frame
    double secondsRendered = 0;
};

}  // namespace sl
