// Sound clips: a name, a length and mono samples. Clips come from data, as
// a small synthesized sound or a 16-bit PCM WAV file:
//
//   resources/sounds/click.yaml:
//     clip: {tone: 880, length: 0.08, attack: 0.005, release: 0.04, volume: 0.6}
//   also  {chirp: [300, 900], length: 0.3}   a sweep from one pitch to another
//         {noise: 1, length: 0.2}             a burst of white noise
//         {silence: 1, length: 2}             nothing, for timing
//         {wav: "click.wav"}                  a file beside the YAML
//   or just resources/sounds/click.wav
//   or {layers: [...]}                    layered voices (layered_synth.h)
//   or {score: {...}}                     music played by a synthesiser (score_music.h)
//
// Synthesis is deterministic (the noise has a fixed seed), so a clip always
// has the same samples. The envelope is a linear attack and release.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"

namespace sl {

class AudioClip : public Asset {
public:
    static constexpr const char* kAssetKind = "clip";

    std::string name;
    float length = 0;  // seconds
    int sampleRate = 22050;
    std::vector<float> samples;  // mono, -1..1
    // Other takes of the same sound (same length), one of which a play may
    // pick instead of samples so that repeats are not identical.
    std::vector<std::shared_ptr<AudioClip>> takes;
    // Samples made on first use (a rendered score): only an output that
    // really mixes sound pays for them, so silent runs and tests do not.
    std::function<void(AudioClip&)> renderLater;

    int sampleCount() const { return static_cast<int>(samples.size()); }
    int takeCount() const { return 1 + static_cast<int>(takes.size()); }
    // Take 0 is the clip itself.
    const AudioClip& take(int index) const {
        return index <= 0 || index > static_cast<int>(takes.size()) ? *this : *takes[index - 1];
    }
    void ensureRendered() {
        if (renderLater) {
            auto render = std::move(renderLater);
            renderLater = nullptr;
            render(*this);
        }
    }
};

struct ToneRecipe {
    enum class Shape { Tone, Chirp, Noise, Silence };
    Shape shape = Shape::Tone;
    float fromHz = 440;
    float toHz = 440;
    float length = 0.2f;
    float attack = 0.005f;
    float release = 0.05f;
    float volume = 0.8f;
    int sampleRate = 22050;
};

std::shared_ptr<AudioClip> synthesizeClip(const std::string& name, const ToneRecipe& recipe);

// Parses a RIFF/WAVE file of 16-bit PCM samples (any channel count, mixed
// down to mono). Returns nullptr with the reason in error.
std::shared_ptr<AudioClip> parseWav(const std::string& name,
                                    const std::vector<unsigned char>& bytes, std::string& error);

}  // namespace sl
