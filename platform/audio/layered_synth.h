// Layered synthesis of the game's sound effects: a clip is the sum of a few
// voices, each with its own start, length, volume and envelope.
//
//   resources/sounds/squish.yaml:
//     clip:
//       length: 0.45
//       variations: 4                     # takes picked per play
//       vary: {pitch: 0.08, timing: 0.02} # how far the takes differ
//       layers:
//         - {noise: [2600, 500], envelope: {attack: 0.004, decay: 0.12}, volume: 0.5}
//         - {band: [300, 1400], q: 6, envelope: {attack: 0.01, decay: 0.2}}
//         - {pop: [900, 200], click: 0.4, start: 0.03, envelope: {decay: 0.05}}
//         - {crackle: 70, envelope: {decay: 0.3}}
//
// The voices:
//   noise: [fromHz, toHz]   white noise through a low-pass whose cutoff sweeps
//                           (the wet, airy part of a squish or a spray)
//   band: [fromHz, toHz]    noise through a resonant band-pass sweeping from one
//                           centre to the other; `q` sets the resonance (a
//                           stretch's rising whine, a cut's swish)
//   pop: [fromHz, toHz]     a sine whose pitch drops exponentially, with a short
//                           noise `click` at its start (bubbles, pops, drips)
//   crackle: perSecond      sparse impulses at random times, each a tiny
//                           decaying blip (crackle, fizz, bead rattles)
//   tone: hz / chirp: [a, b] the plain sine and linear sweep
// An envelope rises linearly over `attack`, then either falls exponentially
// with time constant `decay`, or holds and falls linearly over `release` at
// the voice's end.
//
// Decisions a reader may question:
// - Takes are made when the clip loads, not per play: playing stays a copy
//   of samples, and a take is as deterministic as a plain clip (its seed
//   comes from the clip's name and the take's number). The audio system
//   picks a take per play from its own seeded random source, so the game's
//   random numbers are untouched by sound.
// - Filters are the standard biquads (low-pass and constant-peak band-pass),
//   their coefficients re-computed every 16 samples while they sweep.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip;

struct SynthEnvelope {
    float attack = 0.005f;
    float decay = 0;  // > 0: exponential fall with this time constant
    float release = 0.05f;
};

struct SynthLayer {
    enum class Kind { Tone, Chirp, Noise, Band, Pop, Crackle };
    Kind kind = Kind::Tone;
    float fromHz = 440;
    float toHz = 440;
    float q = 4;           // band: resonance
    float click = 0;       // pop: loudness of the start transient
    float perSecond = 40;  // crackle: impulses a second
    float start = 0;       // seconds into the clip
    float length = -1;     // seconds; < 0 to the clip's end
    float volume = 1;
    SynthEnvelope envelope;
};

struct LayeredRecipe {
    float length = 0.3f;
    float volume = 0.8f;
    int sampleRate = 22050;
    int variations = 1;
    float varyPitch = 0;   // each take's frequencies scaled by 1 +- this
    float varyTiming = 0;  // each later layer's start moved by up to +- this
    std::vector<SynthLayer> layers;
};

// Renders one take (take 0 is the clip itself; takes 1.. are its variations).
std::vector<float> renderLayered(const LayeredRecipe& recipe, uint32_t seed, int take);

// The clip with its takes (AudioClip::takes) filled in.
std::shared_ptr<AudioClip> synthesizeLayered(const std::string& name,
                                             const LayeredRecipe& recipe);

}  // namespace sl
