// Clips from data: synthesized sounds, WAV files and loader errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Returns null if the asset cannot be loaded or is not an audio clip; error is there for the
// loader's reason.
std::shared_ptr<AudioClip> loadClip(Engine& engine, const std::string& path, std::string& error) {
    return std::dynamic_pointer_cast<AudioClip>(engine.resources().asset("clip", path, error));
}

// Builds a small WAV file in memory: a 44-byte header, then the samples, interleaved by channel.
// The samples are always written as 16 bits; the bits argument changes only the header field,
// which is how a test gets a file that the parser must refuse.
std::vector<unsigned char> wavBytes(int channels, int rate, const std::vector<int16_t>& samples,
                                    int bits = 16) {
    std::vector<unsigned char> b;
    // WAV numbers are stored low byte first: 8000, or 0x1F40, becomes 40 1F 00 00.
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // data. Four samples are 8 bytes of data and give 44.
    u32(36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame, both counting 2 bytes for each sample.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (int16_t s : samples)
        u16(static_cast<uint16_t>(s));
    return b;
}

class AudioClipTest : public EngineTest {
protected:
    void SetUp() override { startEngine(fixtureDir("ui")); }
};

TEST_F(AudioClipTest, SynthesizedClipsHaveNameLengthAndSamples) {
    struct Case {
        const char* path;
        const char* name;
        float length;
    } cases[] = {
        {"sounds/short", "short", 0.5f},
        {"sounds/long", "long", 3.0f},
        {"sounds/zero", "zero", 0.0f},
        {"sounds/hiss", "Hiss", 0.25f},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = loadClip(*engine, c.path, error);
        ASSERT_TRUE(clip) << c.path << ": " << error;
        // Mostly the last part of the path, but sounds/hiss is called "Hiss", so a clip's name can
        // differ from its path.
        EXPECT_EQ(clip->name, c.name);
        EXPECT_FLOAT_EQ(clip->length, c.length);
        // Synthesized clips have 22050 samples a second, rounded to the nearest: 0.25 seconds is
        // 5512.5 and gives 5513. A length of zero gives a clip without samples, not an error.
        EXPECT_EQ(clip->sampleCount(), static_cast<int>(std::lround(c.length * 22050))) << c.path;
        for (float s : clip->samples)
            ASSERT_LE(std::fabs(s), 1.0f) << c.path;
    }
}

TEST_F(AudioClipTest, ToneEnvelopeStartsAndEndsSilent) {
    ToneRecipe recipe;
    recipe.length = 0.1f;
    auto clip = synthesizeClip("t", recipe);
    // Starting and ending at zero avoids a click. In between, the loudest sample has to reach the
    // recipe's volume.
    EXPECT_FLOAT_EQ(clip->samples.front(), 0.0f);
    EXPECT_NEAR(clip->samples.back(), 0.0f, 0.01f);
    float peak = 0;
    for (float s : clip->samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, recipe.volume, 0.01f);
}

TEST_F(AudioClipTest, ClipWithoutSoundKindIsAnError) {
    std::string error;
    EXPECT_FALSE(loadClip(*engine, "sounds/broken", error));
    EXPECT_NE(error.find("expected tone, chirp, noise, silence or wav"), std::string::npos);
    // Emptied so the next check cannot pass on the text of the first error.
    error.clear();
    EXPECT_FALSE(loadClip(*engine, "sounds/nothing_here", error));
    EXPECT_NE(error.find("no clip"), std::string::npos);
}

TEST(AudioWavTest, SixteenBitPcmIsMixedToMono) {
    std::string error;
    // Two stereo frames. The first averages 16384 and -16384 to 0, the second stays at 32767,
    // which is very nearly 1. Length counts frames, not single samples: 2 / 8000 seconds.
    auto clip = parseWav("w", wavBytes(2, 8000, {16384, -16384, 32767, 32767}), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->sampleRate, 8000);
    ASSERT_EQ(clip->sampleCount(), 2);
    EXPECT_FLOAT_EQ(clip->samples[0], 0.0f);
    EXPECT_NEAR(clip->samples[1], 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(clip->length, 2.0f / 8000);
}

TEST(AudioWavTest, UnsupportedOrDamagedFilesAreRejected) {
    struct Case {
        std::vector<unsigned char> bytes;
        const char* reason;
    } cases[] = {
        {{'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {wavBytes(1, 8000, {1, 2}, 8), "only 16-bit PCM"},
    };
    auto truncated = wavBytes(1, 8000, {1, 2, 3, 4});
    // The file was 44 + 8 = 52 bytes. Without its last 3 the header still promises 8 bytes of
    // data, but only 5 are left.
    truncated.resize(truncated.size() - 3);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseWav("w", c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(parseWav("w", truncated, error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos) << error;
}

TEST(AudioWavTest, WavFileBesideTheResourcesLoadsByPath) {
    auto content = makeTempDir("sl-wav");
    std::filesystem::create_directories(content / "resources" / "sounds");
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes" / "build.yaml") << "scenes: []\n";
    // 11025 samples at 11025 a second make exactly one second, the length expected below.
    auto bytes = wavBytes(1, 11025, std::vector<int16_t>(11025, 100));
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the engine starts.
    std::ofstream(content / "resources" / "sounds" / "pop.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    // The alias names the WAV file relative to its own folder, so both paths lead to the same
    // sound.
    std::ofstream(content / "resources" / "sounds" / "alias.yaml") << "clip: {wav: pop.wav}\n";
    Engine engine(EngineOptionsBuilder::forContent(content));
    for (const char* path : {"sounds/pop", "sounds/alias"}) {
        std::string error;
        auto clip = loadClip(engine, path, error);
        ASSERT_TRUE(clip) << path << ": " << error;
        EXPECT_FLOAT_EQ(clip->length, 1.0f) << path;
    }
    std::filesystem::remove_all(content);
}

}  // namespace
}  // namespace sl::test
