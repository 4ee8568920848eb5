// What a player hears, from recordings: a sound starts within a frame of
// its play, repeated effects are not identical, the music loops without a
// click, and a whole first launch never clips.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/audio/score_music.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/run_command.h"
#include "tests/support/sound_measures.h"

namespace sl::test {
namespace {

// Measures recorded game audio, checks the score note parser, and runs the program once for a
// whole launch. SetUp hands a RecordingAudioOutput to the audio system but keeps a pointer to it,
// so tests can read the recording as it grows. Its stereo size halved is the current position: a
// test notes it, plays a sound, steps frames and measures the mono mix from there. The music tests
// measure the clip's rendered samples instead, and the launch test reads back a WAV file.
class RecordedAudioTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(sourceDir());
        auto output = std::make_unique<RecordingAudioOutput>();
        // Taken before the move, which leaves output null. The pointer is good for as long as the
        // audio system keeps this output.
        recording = output.get();
        engine->system<AudioSystem>()->setOutput(std::move(output));
        speaker = engine->createObject("Speaker")->addComponent<AudioSource>();
    }
    std::shared_ptr<AudioClip> clip(const std::string& path) {
        std::string error;
        auto c = std::dynamic_pointer_cast<AudioClip>(engine->resources().asset("clip", path, error));
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. After a failure the caller still receives null.
        EXPECT_TRUE(c) << error;
        return c;
    }
    // At a rate of 44100, for example, this is 735 samples per channel.
    size_t samplesPerFrame() const { return size_t(recording->rate() / 60); }

    RecordingAudioOutput* recording = nullptr;
    AudioSource* speaker = nullptr;
};

TEST_F(RecordedAudioTest, ASquishAndAPopAreHeardWithinAFrameOfTheirPlay) {
    struct Case {
        const char* clip;
        float fadedBy;  // seconds after which the sound has died away
    } cases[] = {{"sounds/slime_s", 0.4f}, {"sounds/poking", 0.15f}};
    for (const Case& c : cases) {
        // Half a second of quiet before the play. In the second round it also lets the previous
        // sound finish, since the recording carries on from one case to the next.
        frames(30);
        const size_t before = recording->stereo().size() / 2;
        speaker->playOneShot(clip(c.clip));
        const size_t playedAt = recording->stereo().size() / 2;
        frames(30);
        std::vector<float> heard = monoOf(recording->stereo());
        // The window runs from 2000 samples before the noted position up to the moment of the
        // play, so any sound in it came too early.
        EXPECT_LT(rms(heard, before > 2000 ? before - 2000 : 0, playedAt - before + 2000), 1e-6f)
            << c.clip << ": silence before the press";
        // Two frames long, to leave room for a start up to one frame late.
        EXPECT_GT(rms(heard, playedAt, 2 * samplesPerFrame()), 0.05f)
            << c.clip << ": sounds in the first frames after it is played";
        // Both fade times are shorter than the 0.5 s recorded after the play, so the measured
        // frame lies inside the recording: 0.4 s is 24 frames of the 30.
        const size_t after = playedAt + size_t(c.fadedBy * recording->rate());
        EXPECT_LT(rms(heard, after, samplesPerFrame()), 1e-4f) << c.clip << ": has died away";
    }
}

TEST_F(RecordedAudioTest, RepeatedSquishesAreNotIdentical) {
    auto squish = clip("sounds/slime_s");
    std::vector<std::vector<float>> plays;
    for (int i = 0; i < 4; ++i) {
        const size_t at = recording->stereo().size() / 2;
        speaker->playOneShot(squish);
        frames(30);
        std::vector<float> heard = monoOf(recording->stereo());
        // Cut from each play's own start, so the same take gives the same samples and can be
        // compared exactly.
        plays.emplace_back(heard.begin() + long(at), heard.begin() + long(at + 8000));
    }
    int different = 0;
    // Compared with the first play only, so the count can reach 3. Asking for 2 lets one later
    // play repeat the first take.
    for (size_t i = 1; i < plays.size(); ++i)
        different += plays[i] != plays[0];
    EXPECT_GE(different, 2) << "at least two of four plays use another take";
}

TEST(ScoreMusicTest, NotesReadAsAMusicianWritesThem) {
    struct Case {
        const char* text;
        // One list per event, holding MIDI key numbers: C4 is 60, "+" stacks keys into a chord,
        // "-" is a rest with no keys, and a bare number such as 36 is the key itself. Without
        // ":beats" an event lasts one beat.
        std::vector<std::vector<int>> keys;
        std::vector<float> beats;
        const char* error;  // "" when it parses
    } cases[] = {
        {"C4 A4:2 C#4:0.5 Bb3", {{60}, {69}, {61}, {58}}, {1, 2, 0.5f, 1}, ""},
        {"C4+E4+G4:4 -:1 36", {{60, 64, 67}, {}, {36}}, {4, 1, 1}, ""},
        {"H4", {}, {}, "\"H4\" is not a note"},
        {"C4:0", {}, {}, "positive number"},
        {"C4:x", {}, {}, "positive number"},
        {"200", {}, {}, "is not a note"},
    };
    for (const Case& c : cases) {
        std::vector<ScorePart::Event> events;
        std::string error;
        const bool ok = parseScoreNotes(c.text, events, error);
        // Tests the first character: an empty string means the text must parse, anything else is a
        // part of the expected message.
        if (*c.error) {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
            continue;
        }
        ASSERT_TRUE(ok) << c.text << ": " << error;
        // Fatal, since the loop below indexes the expected lists by the parsed events.
        ASSERT_EQ(events.size(), c.keys.size()) << c.text;
        for (size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].keys, c.keys[i]) << c.text << " #" << i;
            EXPECT_FLOAT_EQ(events[i].beats, c.beats[i]) << c.text << " #" << i;
        }
    }
}

TEST_F(RecordedAudioTest, MusicLoopsWithoutAClickAndStaysBelowFullScale) {
    // Without a soundfont the music is the plain fallback, and the measurements below do not
    // describe that.
    if (findSoundfont().empty())
        GTEST_SKIP() << "no General MIDI soundfont installed (scripts/install-deps.sh adds one)";
    auto music = clip("sounds/background_music");
    // Loading gives the clip without samples; ensureRendered fills them in.
    ASSERT_TRUE(music->samples.empty()) << "rendered only when something mixes it";
    music->ensureRendered();
    const std::vector<float>& s = music->samples;
    // The stated length and the rendered samples must agree to the nearest sample.
    ASSERT_EQ(s.size(), size_t(std::lround(music->length * music->sampleRate)));
    EXPECT_TRUE(log::entries().empty() || !log::contains("plain fallback", LogLevel::Warning));
    EXPECT_LE(peak(s), 0.36f);
    // The step across the loop's joint is no bigger than steps inside it.
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    // No dip or burst at the joint: the last and first 50 ms are about as
    // loud as the music around them.
    const size_t window = size_t(music->sampleRate / 20);
    const float acrossEnd = rms(s, s.size() - window, window);
    const float acrossStart = rms(s, 0, window);
    const float typical = rms(s, 0, s.size());
    EXPECT_GT(acrossEnd, typical * 0.2f);
    EXPECT_GT(acrossStart, typical * 0.2f);
    EXPECT_LT(acrossStart, typical * 4.0f);
    // A tune, not a drone: its brightness moves around the middle of the range.
    const float centroid = spectralCentroid(s, s.size() / 3, 2048, music->sampleRate);
    EXPECT_GT(centroid, 150);
    EXPECT_LT(centroid, 4000);
}

TEST_F(RecordedAudioTest, WithoutASoundfontTheMusicIsThePlainFallbackWithOneWarning) {
    // Points the search at a file that does not exist. It has to be set before the first
    // ensureRendered, which is where the soundfont is needed.
    setenv("SL_SOUNDFONT", "/nonexistent/none.sf2", 1);
    auto music = clip("sounds/background_music");
    music->ensureRendered();
    // A repeated call must not render again, which would log a second warning.
    music->ensureRendered();
    unsetenv("SL_SOUNDFONT");
    EXPECT_FALSE(music->samples.empty());
    EXPECT_FLOAT_EQ(music->length, 4.0f);
    int warnings = 0;
    // Entries are counted because log::contains cannot tell one warning from two.
    for (const LogEntry& e : log::entries())
        warnings += e.level == LogLevel::Warning && e.text.find("plain fallback") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(RecordedRunTest, AFirstLaunchPlaysMusicAndNeverClips) {
    auto dir = makeTempDir("recorded-run");
    const auto wav = dir / "launch.wav";
    ProcessResult r = runCommand(squishlab() + " --headless --script " +
                                 (sourceDir() / "docs" / "screenshots" / "tour.play").string() +
                                 " --record-audio " + wav.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(wav, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // 44 bytes is the header of a plain PCM WAV file. Without this check the subtraction below
    // could wrap around to a huge size.
    ASSERT_GT(bytes.size(), 44u);
    ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
    std::vector<float> stereo((bytes.size() - 44) / 2);
    for (size_t i = 0; i < stereo.size(); ++i) {
        // Samples are 16-bit, low byte first. The uint8_t casts matter because char may be signed,
        // and a low byte of 0x80 or more would then spread ones over the high byte. Bytes 00 80
        // make -32768, which becomes -1.0.
        int16_t v = int16_t(uint8_t(bytes[44 + 2 * i]) | (uint8_t(bytes[45 + 2 * i]) << 8));
        stereo[i] = v / 32768.0f;
    }
    std::vector<float> mono = monoOf(stereo);
    EXPECT_LT(peak(mono), 0.99f) << "nothing reaches full scale";
    int quietSeconds = 0, seconds = 0;
    // Walks whole seconds at 44100 samples each; a shorter remainder at the end is left out.
    for (size_t at = 0; at + 44100 <= mono.size(); at += 44100, ++seconds)
        quietSeconds += rms(mono, at, 44100) < 0.005f;
    EXPECT_GT(seconds, 10);
    EXPECT_LE(quietSeconds, 1) << "music plays through the launch";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sl::test
