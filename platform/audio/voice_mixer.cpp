/*
 * Keeps a private list of playing voices, reconciled with each snapshot and advanced sample by
 * sample while mixing. Both steps hold the same mutex, so a snapshot never changes the list in the
 * middle of a mix. Mixing only marks voices as ended or faded; the next snapshot removes them.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace sl {

namespace {
constexpr double kFadeSeconds = 0.01;
}

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {}

void VoiceMixer::setVoices(const std::vector<VoiceView>& snapshot) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Each playing voice can be claimed once, so two copies of a sound in one snapshot keep
    // separate cursors. New voices wait in their own list, which keeps these indices valid.
    std::vector<bool> kept(voices_.size(), false);
    std::vector<Voice> added;
    for (const VoiceView& view : snapshot) {
        if (!view.clip || view.clip->take(view.take).samples.empty())
            continue;
        // The nearest unclaimed playing voice of the same clip and source.
        int best = -1;
        double bestDistance = 0;
        for (size_t i = 0; i < voices_.size(); ++i) {
            const Voice& v = voices_[i];
            if (kept[i] || v.fading || v.clip != view.clip || v.source != view.sourceObject)
                continue;
            double d = std::abs(v.cursor - view.position);
            // Measures around the loop's seam: in a 4 s clip, a cursor at 3.98 and a position of
            // 0.01 are 0.03 apart, not 3.97, so no jump follows.
            if (view.loop && view.clip->length > 0)
                d = std::min(d, view.clip->length - d);
            if (best < 0 || d < bestDistance) {
                best = static_cast<int>(i);
                bestDistance = d;
            }
        }
        if (best >= 0) {
            Voice& v = voices_[best];
            kept[best] = true;
            if (bestDistance > kResyncSeconds)
                v.cursor = view.position;
            v.volume = view.volume;
            v.pitch = view.pitch;
            v.loop = view.loop;
            // The game still reports this voice, so it gets another chance; if its cursor is still
            // past the end, the next mix ends it again.
            v.ended = false;
            continue;
        }
        Voice v;
        v.clip = view.clip;
        v.take = &view.clip->take(view.take);
        v.source = view.sourceObject;
        v.cursor = view.position;
        v.volume = view.volume;
        v.pitch = view.pitch;
        v.loop = view.loop;
        added.push_back(v);
    }
    for (size_t i = 0; i < voices_.size(); ++i) {
        // Fading voices are skipped when matching, so a sound that returns starts as a new voice.
        if (!kept[i])
            voices_[i].fading = true;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.fade <= 0 || v.ended; }),
                  voices_.end());
    voices_.insert(voices_.end(), added.begin(), added.end());
}

float VoiceMixer::sampleAt(const Voice& v, double seconds) const {
    const std::vector<float>& s = v.take->samples;
    double index = seconds * v.take->sampleRate;
    size_t count = s.size();
    if (index < 0)
        index = 0;
    size_t i0 = static_cast<size_t>(index);
    float t = static_cast<float>(index - static_cast<double>(i0));
    if (i0 >= count)
        return 0;
    size_t i1 = i0 + 1;
    // The last sample blends towards the first when looping, which keeps the seam smooth, and
    // towards silence otherwise.
    float next = i1 < count ? s[i1] : (v.loop ? s[0] : 0.0f);
    return s[i0] + (next - s[i0]) * t;
}

void VoiceMixer::mix(float* stereo, int frames) {
    std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    const double dt = 1.0 / outputRate_;
    const float fadeStep = static_cast<float>(dt / kFadeSeconds);
    for (Voice& v : voices_) {
        if (v.ended || v.fade <= 0)
            continue;
        double clipLength = static_cast<double>(v.take->samples.size()) / v.take->sampleRate;
        // The cursor counts seconds, so clip and output rates may differ: at pitch 1 a 22050 Hz
        // clip moves half a sample per frame at 44100 Hz.
        double step = dt * std::abs(v.pitch);
        for (int f = 0; f < frames; ++f) {
            if (v.cursor >= clipLength) {
                if (!v.loop || clipLength <= 0) {
                    v.ended = true;
                    break;
                }
                // Keeps the overshoot past the end, so loops do not slip in time.
                v.cursor = std::fmod(v.cursor, clipLength);
            }
            float sample = sampleAt(v, v.cursor) * v.volume * v.fade;
            stereo[2 * f] += sample;
            stereo[2 * f + 1] += sample;
            v.cursor += step;
            if (v.fading) {
                v.fade -= fadeStep;
                if (v.fade <= 0)
                    break;
            }
        }
    }
    // Clamped only after all voices are summed, so loud and opposing voices can still cancel.
    for (int i = 0; i < frames * 2; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

int VoiceMixer::playingVoices() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) {
        return !v.ended && !v.fading && v.fade > 0;
    }));
}

}  // namespace sl
