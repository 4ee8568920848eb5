// The slime pressing machine played through its buttons as a child would:
// hold "Press!" until the piece is flat, hold "Cut!" until the knife is
// through, three times. Every story runs at 1/30, 1/60 and 1/120 s: the
// press counts held frames, the knife plays one second of game time.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/activities/diy/animComplete.h"
#include "game/activities/diy/pressScript.h"
#include "platform/app/app_services.h"
#include "platform/audio/audio_source.h"
#include "tests/game/activities/diy/follow_up_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Holds and lifts the machine's two buttons and follows the result through the active state of
// scene objects and the fields of pressScript. Pressing grows a piece until it is swapped for its
// flat form and the cut button replaces the press button; a full cut hides the knife and moves on
// to the next piece. The piece number slimeVal is class-wide and starts at 0, while object names
// count from 1. Opening the scene resets class-wide state, so a number left by one test does not
// reach the next.
class PressingMachine : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        play = openFollowUp("slime pressing machine", playOptions());
        play->frames(1);
    }
    pressScript& machine() { return *play->object("MainScript").getComponent<pressScript>(); }
    // The x scale of piece n's first part, shown or not.
    float pieceScale(int n) { return machine().slimeP[n - 1]->transform().child(0)->localScale().x; }
    // A hidden object is not found, so this tells whether the object is active, not whether it
    // exists.
    bool shown(const std::string& name) { return play->find(name) != nullptr; }
    // Holds "Press!" until the piece is flat (the button goes) and lifts.
    int pressUntilFlat() {
        play->press("pressBtn");
        // The press itself already runs one held frame, so the count starts at 1.
        int held = 1;
        // The limit ends the loop if the piece never gets flat; the caller's comparison with 44 or
        // 24 then fails instead of the test hanging.
        while (shown("pressBtn") && held < 200) {
            play->frames(1);
            ++held;
        }
        play->release();
        return held;
    }
    // Holds "Cut!" for a while of game time and lifts.
    void holdCut(double seconds) {
        play->press("cutBtn");
        play->seconds(seconds);
        play->release();
    }
    std::unique_ptr<Play> play;
};

TEST_P(PressingMachine, APieceIsFlatOnTheFirstHeldFrameAtOrAboveObjVal) {
    EXPECT_FLOAT_EQ(pieceScale(1), 0.8f);
    play->press("pressBtn");
    // Counted in frames, not seconds, because a piece grows by the held frame: the same 44 are
    // needed at every frame step, though they last about 1.5 s at 1/30 and 0.37 s at 1/120.
    play->frames(42);  // 43 held frames
    EXPECT_LT(pieceScale(1), machine().objVal);
    EXPECT_TRUE(shown("slimeP1"));
    EXPECT_TRUE(shown("pressBtn"));
    EXPECT_TRUE(play->object("MainScript/pressSound").getComponent<AudioSource>()->isPlaying());

    play->frames(1);  // the 44th
    EXPECT_GE(pieceScale(1), 1.018638f);
    EXPECT_FALSE(shown("slimeP1"));
    EXPECT_TRUE(shown("slimePressed1"));
    EXPECT_TRUE(shown("knife1"));
    EXPECT_TRUE(shown("cutBtn"));
    EXPECT_FALSE(shown("pressBtn"));
    // countVal goes up when a piece is flat, before it is cut, unlike slimeVal, which waits for
    // the knife.
    EXPECT_EQ(machine().countVal, 1);
    EXPECT_FALSE(machine().scaleIt);
    EXPECT_FALSE(play->object("MainScript/pressSound").getComponent<AudioSource>()->isPlaying());
    play->release();
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(PressingMachine, LiftingThePressPausesThePieceAndPressingAgainGoesOn) {
    play->press("pressBtn");
    play->frames(19);  // 20 held frames
    play->release();
    const float paused = pieceScale(1);
    play->seconds(0.5);
    EXPECT_EQ(pieceScale(1), paused) << "no growth without a finger";
    EXPECT_FALSE(machine().scaleIt);
    // Growth goes on from the paused scale, so 20 frames before the lift and 24 after make up the
    // usual 44.
    EXPECT_EQ(pressUntilFlat(), 24) << "the other 24 of the 44 held frames";
}

TEST_P(PressingMachine, ThreePiecesThenTheLastKnifeAndNoMorePressing) {
    for (int piece = 1; piece <= 3; ++piece) {
        SCOPED_TRACE(piece);
        const std::string i = std::to_string(piece);
        EXPECT_TRUE(shown("handle" + i));
        EXPECT_EQ(pressUntilFlat(), 44);
        // A little longer than the one second cut, so the knife gets through at the coarsest step
        // too.
        holdCut(1.1);
        EXPECT_FALSE(shown("knife" + i)) << "the knife is through";
        EXPECT_FALSE(shown("cutBtn"));
        EXPECT_TRUE(shown("slimePressed" + i)) << "the cut piece stays";
        if (piece < 3) {
            EXPECT_FALSE(shown("handle" + i));
            EXPECT_TRUE(shown("pressBtn"));
            EXPECT_TRUE(shown("slimeP" + std::to_string(piece + 1)));
            EXPECT_TRUE(shown("handle" + std::to_string(piece + 1)));
            // After the first cut the number is 1 and after the second 2. The third cut has no
            // next piece to move to, so it stays at 2 below, while countVal reaches 3.
            EXPECT_EQ(pressScript::slimeVal, piece);
        }
    }
    EXPECT_TRUE(shown("knife4"));
    EXPECT_TRUE(shown("handle3")) << "the last handle stays";
    EXPECT_FALSE(shown("pressBtn"));
    EXPECT_TRUE(shown("WellDone"));
    EXPECT_EQ(pressScript::slimeVal, 2);
    EXPECT_EQ(machine().countVal, 3);
    EXPECT_TRUE(shown("HomeButton")) << "the way on";
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(PressingMachine, ReleasingMidCutHoldsTheKnifeAndPressingAgainResumesIt) {
    pressUntilFlat();
    holdCut(0.4);
    // Copied so the place can be compared exactly after 1.5 s without a finger; a knife that kept
    // moving or sprang back would differ.
    const Vec3 held = play->object("knife1").transform().localPosition();
    EXPECT_LT(held.y, 1.2f) << "on its way down";
    EXPECT_FALSE(play->object("MainScript/cutSound").getComponent<AudioSource>()->isPlaying());
    play->seconds(1.5);
    EXPECT_EQ(play->object("knife1").transform().localPosition(), held);
    EXPECT_TRUE(shown("knife1"));
    EXPECT_EQ(pressScript::slimeVal, 0);

    // The held times add up across lifts: 0.4 + 0.5 = 0.9 s leaves the knife in place, and another
    // 0.2 s makes 1.1 s and completes the cut. Only then does slimeVal advance.
    holdCut(0.5);
    EXPECT_TRUE(shown("knife1")) << "0.9 s of the 1 s cut";
    holdCut(0.2);
    EXPECT_FALSE(shown("knife1"));
    EXPECT_EQ(pressScript::slimeVal, 1);
}

TEST_P(PressingMachine, PressingBuzzesTwentyTimesAndLiftingStopsIt) {
    auto& services = static_cast<RecordingAppServices&>(play->engine().services());
    auto mediumPulses = [&] {
        return std::count(services.haptics.begin(), services.haptics.end(), HapticKind::Medium);
    };
    play->press("pressBtn");
    play->seconds(5);
    // Twenty pulses 0.2 s apart end at 3.8 s, well within the hold. The piece is flat and the
    // button gone long before that, so the buzz follows the finger, not the button.
    EXPECT_EQ(mediumPulses(), 20) << "0.2 s apart, then no more";
    play->release();

    // Starts the count again, so the two pulses expected from the cut, at 0 and 0.2 s, are not
    // mixed with the twenty before.
    services.haptics.clear();
    play->press("cutBtn");
    play->seconds(0.3);
    play->release();
    EXPECT_EQ(mediumPulses(), 2) << "at once and 0.2 s later";
    play->seconds(2);
    EXPECT_EQ(mediumPulses(), 2) << "the buzz stops with the finger";
}

// Whatever the class-wide piece number says, a press, a cut and the knife's
// reset only log what is missing.
TEST_P(PressingMachine, APieceNumberPastTheListsIsSkippedWithAWarning) {
    // Set after the scene has opened, since opening resets it. Both the piece list and the handle
    // list end before entry 5.
    pressScript::slimeVal = 5;
    play->press("pressBtn");
    play->frames(5);
    play->release();
    EXPECT_FALSE(machine().scaleIt);
    EXPECT_TRUE(play->logContains("pressScript: no slimeP[5]"));
    EXPECT_TRUE(play->logContains("pressScript: no handle[5]"));
    // Called directly because the machine offers no cut in this state, so the knife's reset would
    // not be reached through the buttons.
    machine().knife[0]->getComponent<animComplete>()->ResetAnim();
    EXPECT_TRUE(play->logContains("animComplete: no entry 5"));
    EXPECT_EQ(pressScript::slimeVal, 5) << "no advance past the pieces";
    EXPECT_TRUE(shown("knife4")) << "past the last piece the machine is done";
    EXPECT_FALSE(shown("pressBtn"));
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, PressingMachine, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
