// A sound source on a scene object: one clip it plays, stops, pauses and
// loops, plus any number of overlapping one-shots.
//
// Playback time is real time (the unscaled frame time), so pausing the game
// with the time scale does not freeze sounds. A clip of length L at pitch p
// plays for L / p seconds; a looping clip plays until stopped. Position
// advances in the input phase of each frame, so a sound started during a
// frame's Update has its first advance at the start of the next frame.
//
// isPlaying() counts the main clip and one-shots, as callers that wait for
// "silence" on a channel expect. A disabled source (or one on an inactive
// object) stops, and play() on it only warns.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/core/class_builder.h"
#include "platform/core/component.h"

namespace sl {

class AudioSource : public Component {
public:
    static void describe(ClassBuilder<AudioSource>& c);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float p);  // clamped to -3..3; playback uses its size
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool b) { playOnAwake_ = b; }
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }

    // Plays the clip from the start (no clip: nothing).
    void play();
    void stop();  // also ends the one-shots
    void pause();
    void unPause();
    // Plays a clip once on top of whatever plays, at volume * volumeScale.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    double time() const { return position_; }

    // Used by the audio system.
    void advance(double dt);
    void collectVoices(std::vector<VoiceView>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        int take = 0;
    };

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;

    bool playing_ = false;
    bool paused_ = false;
    double position_ = 0;
    int take_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace sl
