// The sound device's mixer: volume, pitch by resampling, loops, and voices
// that come and go between the game's snapshots.

#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "platform/audio/audio_clip.h"

namespace sl {
namespace {

// A clip whose sample i is i / count: easy to tell where playback is.
std::shared_ptr<AudioClip> ramp(int count, int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = rate;
    for (int i = 0; i < count; ++i)
        clip->samples.push_back(static_cast<float>(i) / count);
    clip->length = static_cast<float>(count) / rate;
    return clip;
}

std::vector<float> mixFrames(VoiceMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.mix(out.data(), frames);
    return out;
}

VoiceView voice(const AudioClip& clip, float volume = 1, float pitch = 1, bool loop = false) {
    VoiceView v;
    v.clip = &clip;
    v.sourceObject = "Speaker";
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

TEST(VoiceMixer, VolumeScalesAndBothChannelsCarryTheSample) {
    auto clip = ramp(100, 100);
    VoiceMixer mixer(100);
    mixer.setVoices({voice(*clip, 0.5f)});
    std::vector<float> out = mixFrames(mixer, 10);
    for (int f = 0; f < 10; ++f) {
        EXPECT_NEAR(out[2 * f], 0.5f * f / 100, 1e-5f);
        EXPECT_EQ(out[2 * f], out[2 * f + 1]);
    }
}

TEST(VoiceMixer, PitchResamplesAndEndsTheClipSooner) {
    struct Case {
        float pitch;
        float sampleAtFrame10;
        int framesUntilSilent;
    };
    // A 100-sample clip at the output's rate: pitch 2 reads every other
    // sample and ends after 50 frames; pitch 0.5 interpolates between them.
    const Case cases[] = {{1, 0.10f, 100}, {2, 0.20f, 50}, {0.5f, 0.05f, 200}, {-2, 0.20f, 50}};
    for (const Case& c : cases) {
        auto clip = ramp(100, 100);
        VoiceMixer mixer(100);
        mixer.setVoices({voice(*clip, 1, c.pitch)});
        std::vector<float> out = mixFrames(mixer, 300);
        EXPECT_NEAR(out[20], c.sampleAtFrame10, 1e-4f) << "pitch " << c.pitch;
        EXPECT_GT(out[2 * (c.framesUntilSilent - 2)], 0) << "pitch " << c.pitch;
        EXPECT_EQ(out[2 * (c.framesUntilSilent + 1)], 0) << "pitch " << c.pitch;
        EXPECT_EQ(mixer.playingVoices(), 0) << "pitch " << c.pitch;
    }
}

TEST(VoiceMixer, LoopsWrapAroundAndKeepPlaying) {
    auto clip = ramp(10, 100);
    VoiceMixer mixer(100);
    mixer.setVoices({voice(*clip, 1, 1, true)});
    std::vector<float> out = mixFrames(mixer, 25);
    EXPECT_NEAR(out[2 * 12], 0.2f, 1e-5f);  // frame 12 is sample 2 of the second round
    EXPECT_EQ(mixer.playingVoices(), 1);
}

TEST(VoiceMixer, KeepsItsCursorAcrossSnapshotsAndJumpsWhenFarOff) {
    auto clip = ramp(1000, 100);
    VoiceMixer mixer(100);
    VoiceView v = voice(*clip);
    mixer.setVoices({v});
    mixFrames(mixer, 5);  // the cursor is at 0.05 s
    v.position = 0.06;    // the game is a little ahead: no jump, no click
    mixer.setVoices({v});
    EXPECT_NEAR(mixFrames(mixer, 1)[0], 0.005f, 1e-5f);
    v.position = 5.0;  // far off (the game restarted it): jump there
    mixer.setVoices({v});
    EXPECT_NEAR(mixFrames(mixer, 1)[0], 0.5f, 1e-5f);
}

TEST(VoiceMixer, AVoiceThatLeavesTheSnapshotFadesOutQuickly) {
    auto clip = ramp(10000, 1000);
    VoiceMixer mixer(1000);
    mixer.setVoices({voice(*clip)});
    mixFrames(mixer, 100);
    mixer.setVoices({});
    std::vector<float> out = mixFrames(mixer, 40);
    EXPECT_GT(out[0], 0) << "no sudden cut";
    EXPECT_EQ(out[2 * 20], 0) << "gone within 20 ms";
}

TEST(VoiceMixer, TheSumIsClampedToFullScale) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 100;
    clip->samples.assign(100, 0.8f);
    VoiceMixer mixer(100);
    VoiceView a = voice(*clip), b = voice(*clip);
    b.sourceObject = "Other";
    mixer.setVoices({a, b});
    std::vector<float> out = mixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
}

}  // namespace
}  // namespace sl

