/*
 * Renders a layered recipe into samples by adding voices into one buffer and scaling the result to
 * the recipe's volume. synthesizeLayered derives a seed from the clip name and calls renderLayered
 * once per take; that in turn calls addLayer for each layer with its own random source. Every
 * random choice follows from the name, the take and the layer index, so the same recipe under the
 * same name gives the same sound.
 */
#include "platform/audio/layered_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio_clip.h"
#include "platform/core/random.h"

namespace sl {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A biquad section (direct form I) with RBJ cookbook coefficients.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. The tuning methods leave them alone, so a filter can be
    // retuned in mid-voice without restarting.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void lowPass(double hz, double q, double rate) {
        // The cutoff is kept below half the sample rate, where the formulas stop being valid; at
        // 22050 Hz the ceiling is 9922.5 Hz.
        const double w = kTwoPi * std::clamp(hz, 10.0, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        const double a0 = 1 + alpha;
        b0 = (1 - c) / 2 / a0;
        b1 = (1 - c) / a0;
        b2 = b0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    // Band-pass with a peak gain of one, whatever the resonance.
    void bandPass(double hz, double q, double rate) {
        const double w = kTwoPi * std::clamp(hz, 10.0, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Level at t seconds into the voice. Attack rises linearly and decay then falls exponentially:
// with attack 0.01 and decay 0.1, t = 0.11 gives e^-1, about 0.37. The release setting applies
// only when there is no decay.
float envelopeAt(const SynthEnvelope& e, float t, float length) {
    float level = e.attack > 0 && t < e.attack ? t / e.attack : 1.0f;
    if (e.decay > 0) {
        const float after = std::max(0.0f, t - e.attack);
        level *= std::exp(-after / e.decay);
    }
    const float untilEnd = length - t;
    // A short fade at the very end even for decaying voices, so a cut-off
    // tail does not click.
    const float release = e.decay > 0 ? std::min(0.005f, length) : e.release;
    if (release > 0 && untilEnd < release)
        level = std::min(level, std::max(0.0f, untilEnd / release));
    return level;
}

// Exponential sweep (equal steps in pitch), as ears hear a falling pop.
double sweepHz(double from, double to, double k) {
    // A ratio needs two positive frequencies, so other input gets a linear sweep. From 800 to 200
    // Hz the halfway point is 400 Hz, where a linear sweep would give 500.
    if (from <= 0 || to <= 0)
        return from + (to - from) * k;
    return from * std::pow(to / from, k);
}

void addLayer(const SynthLayer& layer, const LayeredRecipe& recipe, float pitch, float start,
              RandomSource& random, std::vector<float>& out) {
    const int rate = recipe.sampleRate;
    const float clipLength = recipe.length;
    // A negative length means up to the end of the clip, and a longer one is cut there: start 0.8
    // and length 0.5 in a 1 s clip leave 0.2 s. A start past the end gives zero.
    const float length =
        std::max(0.0f, std::min(layer.length < 0 ? clipLength - start : layer.length,
                                clipLength - start));
    const int first = static_cast<int>(std::lround(start * rate));
    const int count = static_cast<int>(std::lround(length * rate));
    const double from = layer.fromHz * pitch;
    const double to = layer.toHz * pitch;
    Biquad filter;
    double phase = 0;
    float blip = 0;  // crackle: the current impulse's level
    // Start and length are rounded separately, so together they can pass the end of the buffer by
    // a sample; the second condition stops that write.
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        const double k = length > 0 ? t / length : 0;
        double s = 0;
        switch (layer.kind) {
            case SynthLayer::Kind::Tone:
            case SynthLayer::Kind::Chirp:
                phase += kTwoPi * (from + (to - from) * k) / rate;
                s = std::sin(phase);
                break;
            case SynthLayer::Kind::Noise:
                // Retuning costs trigonometry, so the sweep moves in steps of 16 samples. The step
                // at i = 0 tunes the filter before its first use.
                if (i % 16 == 0)
                    filter.lowPass(sweepHz(from, to, k), 0.8, rate);
                s = filter.step(random.value() * 2 - 1) * 1.6;
                break;
            case SynthLayer::Kind::Band:
                if (i % 16 == 0)
                    filter.bandPass(sweepHz(from, to, k), std::max(0.3f, layer.q), rate);
                s = filter.step(random.value() * 2 - 1) * 2.5;
                break;
            case SynthLayer::Kind::Pop: {
                // The pitch falls within the first third of the voice, then holds.
                phase += kTwoPi * sweepHz(from, to, std::min(1.0, k * 3)) / rate;
                s = std::sin(phase);
                const float clickLength = 0.004f;
                if (layer.click > 0 && t < clickLength)
                    s += layer.click * (random.value() * 2 - 1) * (1 - t / clickLength);
                break;
            }
            case SynthLayer::Kind::Crackle:
                // The rate becomes a chance per sample: 441 per second at 22050 Hz is 0.02. A new
                // impulse replaces whatever is left of the previous one.
                if (random.value() < layer.perSecond / rate)
                    blip = (random.value() < 0.5f ? -1.0f : 1.0f) * (0.5f + 0.5f * random.value());
                s = blip;
                blip *= 0.82f;  // about a millisecond at 22 kHz
                break;
        }
        out[first + i] +=
            static_cast<float>(s) * envelopeAt(layer.envelope, t, length) * layer.volume;
    }
}

uint32_t nameSeed(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace

std::vector<float> renderLayered(const LayeredRecipe& recipe, uint32_t seed, int take) {
    const int count = static_cast<int>(std::lround(std::max(0.0f, recipe.length) *
                                                   recipe.sampleRate));
    std::vector<float> out(count, 0.0f);
    // Separate from the noise sources below, so drawing variations does not disturb the noise.
    RandomSource vary(seed ^ (0x9e3779b9u * static_cast<uint32_t>(take + 1)));
    // Take 0 keeps the pitch and timing as written. For the others one factor shifts all layers
    // together; varyPitch 0.05 gives roughly 0.95 to 1.05.
    const float pitch = take == 0 ? 1.0f : 1.0f + vary.range(-recipe.varyPitch, recipe.varyPitch);
    for (size_t l = 0; l < recipe.layers.size(); ++l) {
        const SynthLayer& layer = recipe.layers[l];
        float start = layer.start;
        // The first layer stays put as the anchor, and the others move around it without starting
        // before zero.
        if (take > 0 && l > 0)
            start = std::max(0.0f, start + vary.range(-recipe.varyTiming, recipe.varyTiming));
        // A source per layer means that changing how much noise one layer draws leaves the others
        // as they were.
        RandomSource noise(seed + 7919u * static_cast<uint32_t>(l) +
                           104729u * static_cast<uint32_t>(take));
        addLayer(layer, recipe, pitch, start, noise, out);
    }
    // The loudest take peaks at the recipe's volume, so stacking layers
    // never clips and takes stay equally loud.
    float peak = 0;
    for (float s : out)
        peak = std::max(peak, std::abs(s));
    // A silent mix has no peak to scale by and would divide by zero. Otherwise a peak of 2 with
    // volume 0.8 gives a gain of 0.4.
    if (peak > 0) {
        const float gain = recipe.volume / peak;
        for (float& s : out)
            s *= gain;
    }
    return out;
}

std::shared_ptr<AudioClip> synthesizeLayered(const std::string& name,
                                             const LayeredRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = recipe.sampleRate;
    const uint32_t seed = nameSeed(name);
    clip->samples = renderLayered(recipe, seed, 0);
    // Taken from the rounded sample count, so length and samples agree exactly.
    clip->length = static_cast<float>(clip->samples.size()) / recipe.sampleRate;
    // Take 0 is the clip itself, so variations - 1 further clips are added.
    for (int take = 1; take < recipe.variations; ++take) {
        auto other = std::make_shared<AudioClip>();
        other->name = name;
        other->sampleRate = recipe.sampleRate;
        other->samples = renderLayered(recipe, seed, take);
        other->length = clip->length;
        clip->takes.push_back(std::move(other));
    }
    return clip;
}

}  // namespace sl
