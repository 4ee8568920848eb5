// The rainbow slime scene played to its end through every step, in two
// orders and at each frame step, and what its end panel leads to.
#include "tests/game/activities/rainbow/rainbow_play.h"

#include "game/shell/GameManager.h"

namespace sl::test {
namespace {

// Plays all seven steps in two orders, then holds newslime until the end panel opens. Each order
// starts a new game, so countObj goes from 0 to 7 over the steps and gains one more when the final
// phase begins. The closing checks rely on a single press that is not released until the last
// height has been read.
class RainbowPlaythroughTest : public AtEachStep<RainbowPlay> {};

struct Order {
    const char* name;
    // Step numbers as playStep takes them, each of 0 to 6 once.
    int steps[7];
    int number;  // the bead bottle, paint and lipstick picked
};

TEST_P(RainbowPlaythroughTest, EveryStepCountsOnceAndTheRainbowSlimeFadesInWhileHeld) {
    const Order orders[] = {
        {"table order", {0, 1, 2, 3, 4, 5, 6}, 2},
        {"reversed", {6, 5, 4, 3, 2, 1, 0}, 5},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.name);
        open();
        play->prefs().setInt("coin_val", 120);
        for (int k : order.steps) {
            SCOPED_TRACE(::testing::Message() << "step " << k);
            playStep(k, order.number);
            // An ASSERT inside a step's helper returns from that helper alone, so the loop must
            // look for the failure itself before going on.
            ASSERT_FALSE(HasFatalFailure());
        }
        play->frames(1);
        EXPECT_EQ(scene().countObj, 8) << "the final phase began once";
        EXPECT_TRUE(scene().mixColor);
        EXPECT_EQ(scene().mirrorVal, 32);
        EXPECT_EQ(scene().arrowVal, 5);
        EXPECT_FALSE(shown("EndPanel"));

        play->seconds(1);
        play->press("newslime");
        // The two checks fall at 9.9 s and 10.1 s of the same hold, either side of the ten
        // seconds.
        play->seconds(9.9);
        EXPECT_FALSE(shown("EndPanel")) << "not before ten seconds of holding";
        EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
        const float sunk = play->object("objP").transform().localPosition().y;
        EXPECT_LT(sunk, -0.5f) << "the bowl's contents sink while she holds";
        play->seconds(0.2);
        EXPECT_TRUE(shown("EndPanel"));
        EXPECT_TRUE(GameManager2_new::Instance().scene_complete);
        const float atTheEnd = play->object("objP").transform().localPosition().y;
        // The finger is still down, so a steady height here is not the result of a release.
        play->seconds(1);
        EXPECT_NEAR(play->object("objP").transform().localPosition().y, atTheEnd, 0.02f)
            << "and stop sinking once the slime is finished";
        play->release();
        EXPECT_EQ(play->prefs().getInt("coin_val"), 120);
        EXPECT_TRUE(play->errorsLogged().empty()) << ::testing::PrintToString(play->errorsLogged());
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, RainbowPlaythroughTest, ::testing::ValuesIn(kPlaySteps),
                         playStepName);

}  // namespace
}  // namespace sl::test
