// The stirring scene "mixing": the spoon fades the colours only on frames
// it moves over the bowl, five coins fly to the counter, and the next
// button opens the scene of the activity picked on the selection screen.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "platform/audio/audio_source.h"
#include "tests/game/activities/classic/classic_fixture.h"

namespace sl::test {
namespace {

// Counts moved frames rather than seconds, so the same numbers must hold at every frame step the
// suite runs with.
class MixingTest : public AtEachStep<ClassicTest> {
protected:
    bool mixSoundPlaying() {
        return play->object("mix_s").getComponent<AudioSource>()->isPlaying();
    }
};

TEST_P(MixingTest, TheHundredAndFirstMovedFrameOverTheBowlEndsTheStirringAndPaysFiveCoins) {
    struct Case {
        int sceneVal;
        int coins;
    };
    for (const Case c : {Case{1, 0}, Case{2, 37}, Case{3, 500}, Case{4, 2}, Case{5, 999}}) {
        SCOPED_TRACE(::testing::Message() << "activity " << c.sceneVal << ", coins " << c.coins);
        open("mixing", c.coins);
        // Stands in for the choice on the selection screen; a value of 3 must lead to scene3_s.
        GameManager::Instance().scene_val = c.sceneVal;
        // One move onto the bowl and 99 wiggles: the last frame before the end, with wash_l almost
        // but not quite faded.
        dragFrames("spoon", "bowl", 100);
        EXPECT_GT(alphaOf("wash_l"), 0.0f);
        EXPECT_TRUE(hasDrag("spoon"));
        EXPECT_TRUE(mixSoundPlaying());
        EXPECT_GE(alphaOf("final"), 1.0f) << "the mixed slime shows twice as fast";
        // The 101st moved frame takes the alpha to zero or below, which removes the drag and stops
        // the sound while the finger is still down.
        wiggle(1);
        EXPECT_LE(alphaOf("wash_l"), 0.0f);
        EXPECT_FALSE(hasDrag("spoon")) << "the stirring is over";
        EXPECT_FALSE(mixSoundPlaying());
        play->release();
        EXPECT_TRUE(services().cursorVisible) << "the cursor comes back though the drag was removed";

        // Together with the two waits below this brackets the last coin: four are paid at 2.9
        // seconds, all five by 3.25.
        play->seconds(2.9);
        EXPECT_EQ(coins(), c.coins + 4) << "the fifth coin is still flying";
        play->seconds(0.15);
        EXPECT_NEAR(worldOf("next").x, 3.1f, 0.01f);
        EXPECT_NEAR(worldOf("next").y, 0.93f, 0.01f);
        play->seconds(0.2);
        EXPECT_EQ(coins(), c.coins + 5);
        EXPECT_GT(worldOf("spoon").x, 14.0f) << "the spoon has left";

        const std::string next = "scene" + std::to_string(c.sceneVal) + "_s";
        play->tap("next");
        // The scene must still be "mixing" 0.3 seconds after the tap and changed by 0.45, which
        // pins the delay from both sides.
        play->seconds(0.3);
        EXPECT_EQ(play->activeScene(), "mixing");
        play->seconds(0.15);
        EXPECT_EQ(play->activeScene(), next);
    }
}

TEST_P(MixingTest, StillFramesStopTheSoundFramesOutsideChangeNothingAndALetGoSpoonGoesBack) {
    open("mixing");
    Vec3 pickedUpAt = worldOf("spoon");
    dragFrames("spoon", "bowl", 40);
    const float faded = alphaOf("wash_l");
    // Each moved frame takes 0.01 off the alpha, so 40 frames leave 1 - 0.4 = 0.6.
    EXPECT_NEAR(faded, 0.6f, 0.001f);
    EXPECT_TRUE(mixSoundPlaying());

    play->frames(1);  // the finger holds still
    EXPECT_FALSE(mixSoundPlaying());
    EXPECT_FLOAT_EQ(alphaOf("wash_l"), faded);

    moveOnto("Table");  // off the bowl
    // The finger stays down and the spoon keeps moving, so only its place off the bowl can be what
    // stops the fading.
    wiggle(10);
    EXPECT_FLOAT_EQ(alphaOf("wash_l"), faded) << "stirring beside the bowl does nothing";

    play->release();
    EXPECT_NEAR(worldOf("spoon").x, pickedUpAt.x, 1e-4f);
    EXPECT_NEAR(worldOf("spoon").y, pickedUpAt.y, 1e-4f);
    EXPECT_EQ(GameManager::Instance().old_pos, pickedUpAt);

    // Progress outlives the release: 40 frames from before and 60 now make 100, one short of the
    // end, and the next wiggle is the 101st.
    dragFrames("spoon", "bowl", 60);
    EXPECT_TRUE(hasDrag("spoon"));
    wiggle(1);
    EXPECT_FALSE(hasDrag("spoon")) << "the second stir finishes what the first began";
    play->release();
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(MixingTest, CoinsLandingWithNoControllerStillPay) {
    open("mixing", 7);
    dragFrames("spoon", "bowl", 101);
    play->release();
    play->seconds(2.1);  // the fifth coin is out
    // Destroyed while coins are still on their way, so their landing must not depend on this
    // object.
    destroy(&play->object("scene1_s"));
    play->seconds(1.3);
    // The 7 coins at the start and all five from the stirring.
    EXPECT_EQ(coins(), 12);
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, MixingTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
