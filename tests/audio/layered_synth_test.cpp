// The layered sound recipes: each voice sounds where it should, takes vary
// but stay repeatable, nothing clips, and the shipped clips are what their
// names promise.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/layered_synth.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sound_measures.h"

namespace sl::test {
namespace {

// Renders layered sound recipes to samples and measures them, then measures the project's own
// clips the same way. oneLayer wraps a single voice in a recipe, so a reading reflects that voice
// and nothing mixed over it. The sweeps are judged by spectral centroid, fading by RMS, and
// repeatability by synthesizing the same recipe twice. The shipped clips come through an engine
// started on the source directory and are judged at their loudest moment.
LayeredRecipe oneLayer(SynthLayer layer, float length = 0.4f) {
    LayeredRecipe r;
    r.length = length;
    r.volume = 0.8f;
    r.layers = {layer};
    return r;
}

TEST(LayeredSynthTest, SweepsMoveTheSoundWhereTheyPoint) {
    // Each voice swept down: its energy sits higher early than late.
    struct Case {
        const char* name;
        SynthLayer::Kind kind;
        float from, to;
    } cases[] = {
        {"low-passed noise", SynthLayer::Kind::Noise, 6000, 500},
        {"band-passed noise", SynthLayer::Kind::Band, 3000, 400},
        {"pop", SynthLayer::Kind::Pop, 1200, 200},
        {"chirp", SynthLayer::Kind::Chirp, 1500, 300},
    };
    for (const Case& c : cases) {
        SynthLayer layer;
        layer.kind = c.kind;
        layer.fromHz = c.from;
        layer.toHz = c.to;
        layer.q = 6;
        layer.envelope = {0.002f, 0, 0.02f};
        LayeredRecipe r = oneLayer(layer);
        std::vector<float> s = renderLayered(r, 1, 0);
        // 0.4 s at 22050 samples per second is 8820 samples; the recipe's sample rate is left at
        // its default.
        ASSERT_EQ(s.size(), size_t(0.4 * 22050)) << c.name;
        // Skips the first 200 samples, about 9 ms, to stay clear of the onset.
        const float early = spectralCentroid(s, 200, 1024, r.sampleRate);
        // Starts at sample 7320 and ends 476 short of the end, so the window lies late in the
        // sweep but before the last of the sound.
        const float late = spectralCentroid(s, s.size() - 1500, 1024, r.sampleRate);
        // The narrowest sweep in the table spans a factor of 5, so a factor of 1.3 leaves wide
        // room for noise and for windows that average over part of the sweep.
        EXPECT_GT(early, late * 1.3f) << c.name << ": " << early << " Hz then " << late << " Hz";
        // The render is scaled so that its peak lands on the recipe's volume, whatever the voice.
        EXPECT_NEAR(peak(s), 0.8f, 1e-4f) << c.name;
    }
}

TEST(LayeredSynthTest, CrackleIsSparseAndDecayingVoicesFade) {
    SynthLayer crackle;
    crackle.kind = SynthLayer::Kind::Crackle;
    crackle.perSecond = 30;
    crackle.envelope = {0.001f, 0, 0.01f};
    std::vector<float> s = renderLayered(oneLayer(crackle, 1.0f), 3, 0);
    int loudSamples = 0;
    for (float v : s)
        loudSamples += std::abs(v) > 0.1f;
    // Guards against a silent render, which would pass the sparseness check below. One second is
    // 22050 samples, so that check allows fewer than 1102 loud ones.
    EXPECT_GT(loudSamples, 20);
    EXPECT_LT(loudSamples, int(s.size() / 20)) << "crackle is mostly silence between impulses";

    SynthLayer pop;
    pop.kind = SynthLayer::Kind::Pop;
    pop.fromHz = 900;
    pop.toHz = 300;
    pop.envelope = {0.001f, 0.03f, 0};
    std::vector<float> p = renderLayered(oneLayer(pop, 0.3f), 1, 0);
    // Compares the first and last 27 ms of a 0.3 s render.
    EXPECT_GT(rms(p, 0, 600), 20 * rms(p, p.size() - 600, 600));
}

TEST(LayeredSynthTest, TakesDifferButRepeatExactly) {
    SynthLayer noise;
    noise.kind = SynthLayer::Kind::Band;
    noise.fromHz = 400;
    noise.toHz = 1200;
    LayeredRecipe r = oneLayer(noise);
    r.variations = 3;
    r.varyPitch = 0.1f;
    auto a = synthesizeLayered("squish", r);
    auto b = synthesizeLayered("squish", r);
    ASSERT_EQ(a->takeCount(), 3);
    for (int t = 0; t < 3; ++t) {
        // Whole sample vectors are compared without tolerance, so the variation has to follow from
        // the name and recipe alone, not from a clock or shared random state.
        EXPECT_EQ(a->take(t).samples, b->take(t).samples) << "take " << t;
        // Varying the pitch must not change a take's length.
        EXPECT_EQ(a->take(t).sampleCount(), a->sampleCount());
    }
    EXPECT_NE(a->take(0).samples, a->take(1).samples);
    EXPECT_NE(a->take(1).samples, a->take(2).samples);
}

class ShippedSoundsTest : public EngineTest {
protected:
    void SetUp() override { startEngine(sourceDir()); }
};

TEST_F(ShippedSoundsTest, EffectsSoundLikeTheirNames) {
    struct Case {
        const char* clip;
        float minHz, maxHz;  // spectral centroid of the loudest 46 ms
        int takes;           // at least
    } cases[] = {
        {"sounds/slime_s", 300, 2500, 3},  // a wet, low-middle squish
        {"sounds/poking", 300, 2500, 3},   // a bubble pop
        {"sounds/part", 2500, 9000, 2},    // a bright spray
        {"sounds/scaleup", 900, 3000, 1},  // a chime around C6
        {"sounds/coin", 1500, 4500, 1},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip =
            std::dynamic_pointer_cast<AudioClip>(engine->resources().asset("clip", c.clip, error));
        // Has to stop the test here, as the clip is dereferenced from the next line on.
        ASSERT_TRUE(clip) << c.clip << ": " << error;
        EXPECT_GE(clip->takeCount(), c.takes) << c.clip;
        EXPECT_LE(peak(clip->samples), 1.0f) << c.clip;
        size_t loudest = 0;
        float loudestRms = 0;
        // Windows of 1024 samples advance by 256, so neighbours overlap by three quarters and a
        // short burst is not split between two. The condition keeps the last window inside the
        // clip.
        for (size_t at = 0; at + 1024 <= clip->samples.size(); at += 256) {
            float v = rms(clip->samples, at, 1024);
            if (v > loudestRms) {
                loudestRms = v;
                loudest = at;
            }
        }
        const float centroid = spectralCentroid(clip->samples, loudest, 1024, clip->sampleRate);
        EXPECT_GT(centroid, c.minHz) << c.clip;
        EXPECT_LT(centroid, c.maxHz) << c.clip;
    }
}

}  // namespace
}  // namespace sl::test
