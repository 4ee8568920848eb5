// Sound sources: how long they play at each pitch, looping, pausing,
// one-shots, defaults and what the silent output sees.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Plays clips on an AudioSource through whole engine frames and checks how long it reports
// playing. SetUp starts the engine, loads an empty scene and adds the source that most tests
// drive. Time is counted in frames: framesUntilSilent steps the engine frame by frame, and the
// expected counts come from a half-second clip at 60 frames per second, which is 30 frames. Where
// loudness matters, a frame is stepped first and the silent output's audible list is read after
// it.
class AudioSourceTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("ui"));
        loadScene("Empty");
        holder = engine->createObject("Speaker");
        source = holder->addComponent<AudioSource>();
    }
    // Gives null when the path yields no AudioClip. The error text is not passed on, so a bad path
    // shows up later as a source that does not play.
    std::shared_ptr<AudioClip> clip(const std::string& path) {
        std::string error;
        return std::dynamic_pointer_cast<AudioClip>(engine->resources().asset("clip", path, error));
    }
    // Frames until the source stops, up to a limit.
    int framesUntilSilent(int limit = 1000) {
        // Steps before it asks, so a source that is already silent gives 1, not 0. A result of -1
        // means it was still playing after the last allowed frame.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!source->isPlaying())
                return i;
        }
        return -1;
    }

    GameObject* holder = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AddedAtRunTimeWithDefaults) {
    EXPECT_FLOAT_EQ(source->volume(), 1);
    EXPECT_FLOAT_EQ(source->pitch(), 1);
    EXPECT_FALSE(source->loop());
    EXPECT_FALSE(source->clip());
    EXPECT_FALSE(source->isPlaying());
    source->play();  // no clip: nothing plays
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlaysForClipLengthOverPitch) {
    // A 0.5 s clip at 60 frames per second.
    struct Case {
        float pitch;
        int frames;
    } cases[] = {{1, 30}, {2, 15}, {0.5f, 60}, {-1, 30}};
    // Frames are 0.5 s * 60 / |pitch|: pitch 2 gives 15, pitch 0.5 gives 60, and -1 counts by its
    // magnitude and gives 30.
    for (const Case& c : cases) {
        source->setClip(clip("sounds/short"));
        source->setPitch(c.pitch);
        source->play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(framesUntilSilent(), c.frames) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, PlaybackUsesRealTimeNotGameTime) {
    // If playback followed game time, a scale of 0 would freeze it and the count would come back
    // as -1.
    engine->time().timeScale = 0;
    source->setClip(clip("sounds/short"));
    source->play();
    EXPECT_EQ(framesUntilSilent(), 30);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndWraps) {
    source->setClip(clip("sounds/short"));
    source->setLoop(true);
    source->play();
    frames(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are 1.667 s: three full passes of 0.5 s and 0.167 s of the fourth.
    EXPECT_NEAR(source->time(), std::fmod(100.0 / 60, 0.5), 1e-4);
    source->setLoop(false);  // ends at the end of the current pass
    // 100 frames are three passes of 30 plus 10, so 20 are left in the current pass.
    EXPECT_EQ(framesUntilSilent(), 20);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndStopEndsAtOnce) {
    source->setClip(clip("sounds/short"));
    source->play();
    frames(20);
    // Called 20 frames in, without a stop. Had it resumed instead of restarting, 10 frames would
    // be left, not 30.
    source->play();
    EXPECT_DOUBLE_EQ(source->time(), 0);
    EXPECT_EQ(framesUntilSilent(), 30);
    source->play();
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnpaused) {
    source->setClip(clip("sounds/short"));
    source->play();
    frames(10);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the whole clip, so a position that crept on during the pause would leave fewer
    // than the 20 remaining frames.
    frames(100);
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(framesUntilSilent(), 20);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndCountAsPlaying) {
    source->playOneShot(clip("sounds/short"));
    frames(15);
    // The first one-shot still has 15 frames to go, so both are audible in the next frame, in the
    // order they were started.
    source->playOneShot(clip("sounds/short"), 0.5f);
    frames(1);
    auto* silent = engine->system<AudioSystem>()->silentOutput();
    ASSERT_TRUE(silent);
    ASSERT_EQ(silent->audible.size(), 2u);
    EXPECT_FLOAT_EQ(silent->audible[1].volume, 0.5f);
    EXPECT_EQ(framesUntilSilent(), 29);  // the second ends 30 frames after it began
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilencesTheOutput) {
    source->setVolume(3);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    source->setVolume(-1);
    EXPECT_FLOAT_EQ(source->volume(), 0);
    source->setClip(clip("sounds/long"));
    source->play();
    source->setMute(true);
    frames(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(engine->system<AudioSystem>()->silentOutput()->audible.empty());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnDisabledOnlyWarns) {
    source->setClip(clip("sounds/long"));
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log::contains("Can not play a disabled sound source", LogLevel::Warning));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    GameObject* other = engine->createObject("Jingle");
    // Switched off before the component is added, so the clip can be set before the source is
    // first enabled. Nothing calls play() here; activation alone has to start it.
    other->setActive(false);
    auto* s = other->addComponent<AudioSource>();
    s->setClip(clip("sounds/short"));
    EXPECT_FALSE(s->isPlaying());
    other->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}

}  // namespace
}  // namespace sl::test
