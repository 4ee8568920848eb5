// The jelly slime played as a child would: drag it about, it wobbles with
// a sound and buzzes, and it is back in its place the moment the finger
// lifts; a finger that lands beside it moves nothing. At 1/30, 1/60 and
// 1/120 s.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/activities/diy/drag_slime_new.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_source.h"
#include "tests/game/activities/diy/follow_up_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Opens a fresh jelly scene before each test, sends it touches through the play harness, then
// compares the slime's local position, the wobble sound's state and the recorded haptic pulses
// with what the touch should cause. The helpers look their objects up by name at the time of the
// call, so a check sees the state after the latest frame. Pulses are counted over the whole
// record, so later counts in a test include earlier ones.
class JellyScene : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        play = openFollowUp("jellyScene", playOptions());
        play->frames(2);
    }
    Vec3 slimePlace() { return play->object("SlimeObj").transform().localPosition(); }
    Vec3 oldPos() { return play->object("SlimeObj").getComponent<drag_slime_new>()->old_pos; }
    bool wobbleSounds() { return play->object("jellySound").getComponent<AudioSource>()->isPlaying(); }
    // The cast holds only while the harness runs the engine with the recording services. Nothing
    // here clears the record, so the result is a running total.
    long mediumPulses() {
        auto& haptics = static_cast<RecordingAppServices&>(play->engine().services()).haptics;
        return std::count(haptics.begin(), haptics.end(), HapticKind::Medium);
    }
    std::unique_ptr<Play> play;
};

TEST_P(JellyScene, TheSlimeFollowsTheFingerAndJumpsBackWhenLetGo) {
    const Vec3 start = slimePlace();
    play->press("SlimeObj");
    play->moveFingerTo(play->screenPointOf("SlimeObj") + Vec2{-150, -100}, 0.5);
    EXPECT_GT(length(slimePlace() - start), 0.3f) << "it went with the finger";
    EXPECT_TRUE(wobbleSounds());
    play->release();
    // Compared exactly, with no time allowed in between, so a slime that glided home would fail
    // here.
    EXPECT_EQ(slimePlace(), oldPos()) << "back at once";
    EXPECT_FALSE(wobbleSounds());
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(JellyScene, DraggingBuzzesTwentyTimesAFifthOfASecondApartUntilTheRelease) {
    play->press("SlimeObj");
    play->moveFingerTo(play->screenPointOf("SlimeObj") + Vec2{80, 0}, 0.3);
    // With pulses at 0 and 0.2 s, a 0.3 s drag has room for two; the third would come at 0.4 s.
    EXPECT_EQ(mediumPulses(), 2) << "at once and after 0.2 s";
    play->seconds(5);
    EXPECT_EQ(mediumPulses(), 20) << "then no more";
    play->release();

    play->press("SlimeObj");
    play->seconds(0.5);
    play->release();
    play->seconds(2);
    // The running total is the 20 of the first drag plus pulses at 0, 0.2 and 0.4 s of this one.
    // The second press also shows that the limit of twenty starts anew with a new touch.
    EXPECT_EQ(mediumPulses(), 23) << "three in the half second held, none after";
}

TEST_P(JellyScene, AFingerLandingBesideTheSlimeDoesNotDragIt) {
    const Vec3 start = slimePlace();
    // Starts 330 pixels from the slime, then passes over it, so the test covers a finger that
    // slides onto the slime without having landed there.
    const Vec2 beside = play->screenPointOf("SlimeObj") + Vec2{0, -330};
    play->pressAt(beside);
    play->moveFingerTo(play->screenPointOf("SlimeObj"), 0.5);
    play->moveFingerTo(play->screenPointOf("SlimeObj") + Vec2{120, 0}, 0.5);
    play->release();
    EXPECT_EQ(slimePlace(), start);
    EXPECT_EQ(mediumPulses(), 0);
    EXPECT_FALSE(wobbleSounds());
}

INSTANTIATE_TEST_SUITE_P(Steps, JellyScene, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
