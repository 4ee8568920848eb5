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
//
// Synthesis is deterministic (the noise has a fixed seed), so a clip always
// has the same samples. The envelope is a linear attack and release.
#pragma once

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

    int sampleCount() const { return static_cast<int>(samples.size()); }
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
