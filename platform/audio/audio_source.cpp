/*
 * Keeps the playback state of one sound source: a main clip with a position, plus a list of
 * one-shots with positions of their own. Game code starts and stops sounds here; the audio system
 * then calls advance and collectVoices in that order each frame, so sounds that ended in the step
 * are gone before voices are gathered. The source mixes nothing itself. One paused flag and one
 * pitch govern the main clip and the one-shots alike.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace sl {

namespace {
// Float frame times summed in double can land a hair short of the length.
constexpr double kEndTolerance = 1e-6;

// Falls back to take 0 when there is no audio system or nothing to choose from; clips with a
// single take draw no random number.
int pickTake(const AudioClip& clip) {
    AudioSystem* system = audioSystem();
    return system && clip.takeCount() > 1 ? system->pickTake(clip.takeCount()) : 0;
}
}  // namespace

// Fields are bound straight to the members, so values set this way bypass the clamping setters.
// That is why OnEnable clamps the volume again.
void AudioSource::describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip_);
    c.field("volume", &AudioSource::volume_);
    c.field("pitch", &AudioSource::pitch_);
    c.field("loop", &AudioSource::loop_);
    c.field("playOnAwake", &AudioSource::playOnAwake_);
    c.field("mute", &AudioSource::mute_);
    c.method("Play", &AudioSource::play);
    c.method("Stop", &AudioSource::stop);
    c.method("Pause", &AudioSource::pause);
    c.method("UnPause", &AudioSource::unPause);
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::setPitch(float p) {
    pitch_ = std::clamp(p, -3.0f, 3.0f);
}

// Runs on every enable, so track has to tolerate a source it already holds. With playOnAwake set,
// enabling again also restarts the clip.
void AudioSource::OnEnable() {
    volume_ = std::clamp(volume_, 0.0f, 1.0f);
    if (AudioSystem* system = audioSystem())
        system->track(*this);
    if (playOnAwake_ && clip_)
        play();
}

// The source stays in the system's list, which skips it while disabled. Clearing the state here
// means it does not resume mid-clip when enabled again.
void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

// Restarts from zero even if the clip is already playing, and picks a fresh take. It also lifts a
// pause, which lets paused one-shots continue; they are not removed.
void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log::warning("Can not play a disabled sound source on \"" + gameObject().name() + "\"");
        return;
    }
    if (!clip_)
        return;
    playing_ = true;
    paused_ = false;
    position_ = 0;
    take_ = pickTake(*clip_);
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

// Takes effect only while the main clip is playing, and then holds the one-shots too.
void AudioSource::pause() {
    if (playing_)
        paused_ = true;
}

void AudioSource::unPause() {
    paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        log::warning("Can not play a disabled sound source on \"" + gameObject().name() + "\"");
        return;
    }
    if (!clip)
        return;
    // Chosen before the push because the clip pointer is moved from there.
    const int take = pickTake(*clip);
    oneShots_.push_back({std::move(clip), 0, volumeScale, take});
}

bool AudioSource::isPlaying() const {
    return (playing_ && !paused_) || (!paused_ && !oneShots_.empty());
}

void AudioSource::advance(double dt) {
    if (paused_)
        return;
    // The size of the pitch sets the speed, so pitch -1.5 with a 0.02 s frame advances 0.03 s
    // forward.
    const double step = dt * std::fabs(pitch_);
    if (playing_) {
        // The clip may have been swapped while playing; its length rules.
        const double length = clip_ ? clip_->length : 0;
        position_ += step;
        if (loop_ && length > 0) {
            // Keeps the overshoot so loops stay in time: a 1 s clip at 1.05 continues at 0.05.
            // fmod also copes with a step longer than the clip.
            position_ = std::fmod(position_, length);
        } else if (!loop_ && position_ >= length - kEndTolerance) {
            playing_ = false;
            position_ = 0;
        }
    }
    for (OneShot& shot : oneShots_)
        shot.position += step;
    // The clip can be dereferenced without a check because playOneShot refuses null clips.
    std::erase_if(oneShots_,
                  [](const OneShot& s) { return s.position >= s.clip->length - kEndTolerance; });
}

// Muting hides the voices but does not stop advance, so an unmuted sound is where it would have
// been. The views hold raw clip pointers that rely on this source keeping its clips. One-shot
// volumes multiply: 0.5 with a scale of 0.4 gives 0.2.
void AudioSource::collectVoices(std::vector<VoiceView>& out) const {
    if (paused_ || mute_)
        return;
    if (playing_ && clip_)
        out.push_back(
            {clip_.get(), gameObject().name(), position_, volume_, pitch_, loop_, take_});
    for (const OneShot& shot : oneShots_) {
        out.push_back({shot.clip.get(), gameObject().name(), shot.position,
                       volume_ * shot.volumeScale, pitch_, false, shot.take});
    }
}

SL_REGISTER(AudioSource);

}  // namespace sl
