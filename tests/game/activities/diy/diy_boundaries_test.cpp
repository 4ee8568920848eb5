// The edges of the DIY steps, each played on the real scene: what a held
// button does on the frame before and on the frame of its goal, what a
// second pick or a stray item number does, and how the wire cutter stops
// between bars. Frame goals stay in frames at every step; timed goals hold
// in seconds to one frame.
#include <gtest/gtest.h>

#include "game/shell/GameManager.h"
#include "platform/input/hint.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/diy/diy_stage.h"

namespace sl::test {
namespace {

class DiyBoundaries : public AtEachStep<DiyStage> {
protected:
    // Entered, a table chosen, eight items on the table; `first` in use.
    void startWith(const std::vector<int>& picks, int first) {
        enterDiy();
        chooseTableAndItems(1, picks);
        ASSERT_TRUE(untilTappable("item" + std::to_string(first)));
        play->tap("item" + std::to_string(first));
    }
    float blendOf(std::string_view object) {
        return play->object(object).getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0);
    }
    std::string parentOf(std::string_view object) {
        return play->object(object).transform().parent()->gameObject().name();
    }
    const std::vector<int> kCraft{9, 10, 11, 12, 13, 14, 15, 16};
    const std::vector<int> kTable{2, 1, 3, 4, 5, 7, 8, 16};
};

TEST_P(DiyBoundaries, ASecondClickOnAPickedItemDoesNothingAndTheEighthLaysTheTable) {
    enterDiy();
    play->click("bgButton3");
    EXPECT_NE(play->find("bg3"), nullptr);
    EXPECT_EQ(play->find("bg1"), nullptr);
    play->click("pick4");
    play->click("pick4");
    EXPECT_EQ(diy().countItem, 1);
    for (int n : {1, 2, 3, 5, 6, 7})
        play->click("pick" + std::to_string(n));
    EXPECT_NE(play->find("panelItm"), nullptr);
    play->click("pick8");
    EXPECT_EQ(diy().countItem, 8);
    EXPECT_EQ(play->find("panelItm"), nullptr);
    for (int n = 1; n <= 16; ++n)
        EXPECT_TRUE(colliderOn("item" + std::to_string(n))) << n;
}

TEST_P(DiyBoundaries, DuringAStepNoOtherItemStartsAndAStrayNumberCarriesNothing) {
    startWith(kCraft, 16);
    play->seconds(0.6);
    for (int n : kCraft)
        EXPECT_FALSE(colliderOn("item" + std::to_string(n)));
    const Vec3 balm = play->object("item10").transform().position();
    play->object("DiyScript").sendMessage("click_item", Value(std::string("17")));
    play->object("DiyScript").sendMessage("click_item", Value(std::string("x")));
    play->seconds(0.6);
    EXPECT_EQ(length(play->object("item10").transform().position() - balm), 0.0f);
    EXPECT_EQ(diy().itm1, 0) << "a stray number is no item";
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

// The cut stops the wire: a button still held after the first bar cuts
// nothing more; the child presses again for the second bar, and nothing is
// cut past the two bars.
TEST_P(DiyBoundaries, TheWireCutsAtTheHundredthBlendTickAndStopsUntilPressedAgain) {
    startWith(kTable, 2);
    ASSERT_TRUE(untilShown("wireBtn"));
    play->press("wireBtn");
    play->seconds(1.0);
    play->release();
    const int paused = diy().wireVal;
    EXPECT_NEAR(paused, 50, 2);
    play->seconds(0.5);
    EXPECT_EQ(diy().wireVal, paused) << "a release pauses the blend";
    play->press("wireBtn");
    ASSERT_TRUE(until([&] { return diy().wireVal >= 99 || diy().cutVal > 0; }, 3));
    if (diy().cutVal == 0) {
        EXPECT_EQ(parentOf("goldObj1"), "item2") << "99 ticks do not cut";
        ASSERT_TRUE(until([&] { return diy().cutVal == 1; }, 0.1));
    }
    EXPECT_EQ(parentOf("goldObj1"), "bowl");
    play->seconds(1.5);  // still held
    EXPECT_EQ(diy().wireVal, 0) << "the wire rests after a cut";
    EXPECT_FLOAT_EQ(blendOf("goldObj2"), 0);
    play->release();
    play->press("wireBtn");
    play->seconds(2.1);
    EXPECT_EQ(parentOf("goldObj2"), "bowl");
    EXPECT_GE(diy().cutVal, 2);
    play->seconds(1);
    EXPECT_EQ(diy().cutVal, 3);
    EXPECT_EQ(diy().count_all, 1);
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{}) << "no list is read past its end";
}

// Held buttons: the value on the frame before the goal, then the goal on
// the next held frame.
TEST_P(DiyBoundaries, HeldGoalsFallOnTheFrameTheirValueIsReached) {
    struct Hold {
        int item;
        const char* opener;  // tapped before the button shows, if any
        const char* button;
        std::function<bool()> oneFrameBefore;
        std::function<bool()> reached;
    };
    const Hold holds[] = {
        {10, "lipbalmBtn", "btnblendBalm", [this] { return diy().balmVal == 98; },
         [this] { return !play->find("btnblendBalm"); }},
        {13, "blushin3Btn", "blendBtn", [this] { return diy().blendVal == 39; },
         [this] { return parentOf("blendParnt") == "bowl"; }},
        {15, nullptr, "lipstickBtn2", [this] { return diy().lipstickVal == 102; },
         [this] { return parentOf("blendLipStick2") == "bowl"; }},
    };
    for (const Hold& h : holds) {
        SCOPED_TRACE(h.button);
        startWith(kCraft, h.item);
        if (h.opener) {
            ASSERT_TRUE(untilTappable(h.opener));
            play->tap(h.opener);
        }
        ASSERT_TRUE(untilShown(h.button));
        play->press(h.button);
        ASSERT_TRUE(until(h.oneFrameBefore, 3));
        EXPECT_FALSE(h.reached()) << "one frame before";
        if (h.item == 15) {
            EXPECT_FLOAT_EQ(blendOf("blendLipStick2"), 51);
        }
        play->frames(1);
        EXPECT_TRUE(h.reached()) << "on the next held frame";
        play->release();
        if (h.item == 10) {
            ASSERT_TRUE(untilTappable("balmStick"));
            play->tap("balmStick");
        }
        ASSERT_TRUE(until([&] { return diy().count_all == 1; }, 3)) << "one return";
        play->seconds(1);
        EXPECT_EQ(diy().count_all, 1);
    }
}

TEST_P(DiyBoundaries, FifteenPopsDoNotEndThePopItTheSixteenthDoesOnce) {
    startWith(kCraft, 12);
    ASSERT_TRUE(untilTappable("pop2Btn"));
    play->tap("pop2Btn");
    play->seconds(1.2);
    play->press("pop1");
    for (int f = 1; f <= 11; ++f) {
        EXPECT_FLOAT_EQ(blendOf("pop1"), 1 + 10 * (f - 1)) << "frame " << f;
        if (f < 11)
            play->frames(1);
    }
    play->release();
    for (int b = 2; b <= 15; ++b)
        play->tap("pop" + std::to_string(b));
    play->seconds(0.5);
    EXPECT_EQ(diy().countPop, 15);
    EXPECT_EQ(diy().count_all, 0);
    play->tap("pop16");
    play->seconds(0.5);
    EXPECT_EQ(diy().countPop, 17);
    EXPECT_EQ(diy().count_all, 1);
}

TEST_P(DiyBoundaries, TheSprayCountsOnlyTheTimeItSprays) {
    startWith(kCraft, 16);
    ASSERT_TRUE(untilTappable("sprayBtn"));
    play->tap("sprayBtn");
    play->seconds(1.1);
    play->hold("item16/sprayGrip", 2.5);
    play->seconds(1);  // lifted: the clock stops
    play->hold("item16/sprayGrip", 2.4);
    EXPECT_EQ(diy().count_all, 0) << "4.9 s of spraying";
    play->hold("item16/sprayGrip", 0.2);
    EXPECT_EQ(diy().count_all, 1) << "5 s";
    EXPECT_EQ(diy().countTime, 7);
}

TEST_P(DiyBoundaries, TheFifthColourComesOnTheTwoHundredFiftiethHeldFrame) {
    launch();
    play->frames(1);
    GameManager2_new::Instance().scene_complete = true;
    ASSERT_TRUE(engine->scenes().loadNow("DIYslime"));
    play->frames(1);
    ASSERT_TRUE(until([&] { return diy().hit_all; }, 3));
    // The finished opening shows its end panel, whose follow-up buttons lie
    // over the slime: put it away, so the press is the slime's and its
    // release starts no follow-up.
    play->object("EndPanel").setActive(false);
    play->press("slime without anim");  // held frame 1
    play->frames(248);
    EXPECT_EQ(DiyScene::count_color, 4);
    play->frames(1);
    EXPECT_EQ(DiyScene::count_color, 5);
    play->frames(1);
    play->release();
    play->seconds(1.1);
    const Color c = play->object("slime without anim").getComponent<MeshRenderer>()->material()->color;
    EXPECT_EQ(c, diy().mycolor[5]);
}

// Found by the random player: the twist hint asked for a drag onto the
// lipstick's companion, which had left the view with the carry.
TEST_P(DiyBoundaries, TheTwistHintPointsAtThingsOnScreen) {
    startWith(kTable, 4);
    ASSERT_TRUE(untilTappable("l_c"));
    play->tap("l_c");
    ASSERT_TRUE(untilShown("ind_rotate"));
    const Hint& hint = *play->object("ind_rotate").getComponent<Hint>();
    EXPECT_NO_THROW(play->screenPointOf(hint.target->name()));
    ASSERT_TRUE(hint.dropOn);
    EXPECT_NO_THROW(play->screenPointOf(hint.dropOn->name()));
    play->drag("l_c", hint.dropOn->name(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Steps, DiyBoundaries, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
