// The rainbow scene's steps at their edges: the bead count and the pour
// race, the Next button's timing, the lighter's melt, the cream's frames,
// the mirror's last piece, the balm's six slices, and what a bad number
// or a stray flame hit does.
#include "tests/game/activities/rainbow/rainbow_play.h"

#include "game/activities/rainbow/RaycastingScript.h"
#include "game/activities/rainbow/partHit.h"
#include "platform/input/gestures/finger_events.h"
#include "platform/physics/collider.h"
#include "platform/visual/paintable_texture.h"
#include "platform/visual/particle_system.h"

namespace sl::test {
namespace {

// Brings a step of the scene just short of its limit, checks that nothing has ended, then crosses
// the limit and checks again. Each test opens a fresh game and runs at every frame step in
// kPlaySteps. Input goes through play, except in the last two tests, which call the scene's and
// the flame's methods directly. Results are read from the scene's fields, the objects shown and
// the log. The taps and waits within a test depend on their order, as each wait lets a tween
// finish before the next tap.
class RainbowBoundaryTest : public AtEachStep<RainbowPlay> {
protected:
    // The bead bottle in front with its cap off, ready to pour.
    void bottleReady(int n) {
        play->tap("beadBottle" + std::to_string(n));
        play->seconds(1.1);
        play->tap("beadBottle" + std::to_string(n) + "/beadCap" + std::to_string(n));
        play->seconds(1);
        ASSERT_TRUE(scene().rotateBottle);
    }
    // Counts every child of objP, so it equals the beads only while no other step has put
    // something there; the cream and the balm slices end up under the same object.
    int beadsInBowl() { return static_cast<int>(play->object("objP").transform().childCount()); }
};

TEST_P(RainbowBoundaryTest, TheBottlePoursFortyBeadsOnlyWhileHeldAndNeverFasterForQuickPresses) {
    open();
    bottleReady(3);
    // Released within the 0.2 s tilt: nothing pours, then or later.
    play->pressAt({360, 700});
    play->seconds(0.1);
    play->release();
    play->seconds(1);
    EXPECT_EQ(scene().count1, 0);

    // Two quick presses and a hold of one second pour one bead each 0.1 s.
    play->pressAt({360, 700});
    play->seconds(0.1);
    play->release();
    play->pressAt({360, 700});
    // The first tilt ends 0.2 s after the first press and the release comes at 1.3 s, which leaves
    // 1.1 s of pouring: 11 gaps of 0.1 s, so 11 or 12 beads, with one more allowed for frame
    // rounding. If each press started a pour of its own, the count would be nearly double.
    play->seconds(1.2);
    play->release();
    EXPECT_GE(scene().count1, 11);  // from the first tilt's end to the release
    EXPECT_LE(scene().count1, 13);
    const int afterRelease = scene().count1;
    play->seconds(1);
    EXPECT_EQ(scene().count1, afterRelease) << "nothing pours with the finger up";

    play->pressAt({360, 700});
    ASSERT_TRUE(runUntil([&] { return !scene().rotateBottle; }, 8));
    // The finger stays down for another second after the bottle is done, so a 41st bead would show
    // in the counts below.
    play->seconds(1);
    play->release();
    EXPECT_EQ(scene().count1, 40);
    EXPECT_EQ(beadsInBowl(), 40);
    expectStepCounted(0);
}

TEST_P(RainbowBoundaryTest, NextComesFiveSecondsAfterTheFirstPourOnlyAndNoPourFollowsThePaintStep) {
    open();
    play->tap("PaintBottles/paint4");
    play->seconds(1.1);
    play->tap("PaintBottles/paint4/pcap4");
    play->seconds(1);
    holdScreen(1);
    play->seconds(1);
    holdScreen(1);  // a second pour, two seconds after the first
    // Counted from the start of the first pour: 1 + 1 + 1 + 1.8 = 4.8 s, and the next wait makes
    // it 5.1 s. A wait started by the second pour, at 2 s, would run out at 7 s.
    play->seconds(1.8);
    EXPECT_FALSE(shown("Next"));
    play->seconds(0.3);
    EXPECT_TRUE(shown("Next")) << "five seconds after the first pour";
    EXPECT_GT(play->object("RaycastObject4").getComponent<PaintableTexture>()->revision(), 0)
        << "the pour painted its target";
    play->click("Next");
    // Runs on to about 8.1 s, past the 7 s at which the second pour could have brought Next back.
    play->seconds(3);
    EXPECT_FALSE(shown("Next")) << "the second pour's wait shows it no more";
    EXPECT_EQ(scene().countObj, 1);

    // Later fingers reach the bottle's finger components no more.
    GameObject& bottle = play->object("paint4");
    EXPECT_FALSE(bottle.getComponent<FingerDownEvent>()->enabled());
    EXPECT_FALSE(bottle.getComponent<FingerUpEvent>()->enabled());
    // Taken before the extra hold, so that an equal revision afterwards shows that no paint was
    // added.
    const int paint = play->object("RaycastObject4").getComponent<PaintableTexture>()->revision();
    holdScreen(0.5);
    EXPECT_FALSE(play->object("part4").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_FALSE(play->object("Main Camera").getComponent<RaycastingScript>()->enabled());
    EXPECT_EQ(play->object("RaycastObject4").getComponent<PaintableTexture>()->revision(), paint);
}

TEST_P(RainbowBoundaryTest, TheLighterEndsOnTheFirstReleaseAfterTheLipstickMelts) {
    open();
    play->tap("Lipsticks/lipstick2");
    play->seconds(1.4);
    play->tap("Lipsticks/lipstick2/pcap2");
    play->seconds(0.5);
    auto& flame = *play->object("flame").getComponent<partHit>();
    play->press("lighter");
    // 40 hits lie between the ten that show the fluid and the 91 by which the melt is complete, so
    // this release falls in mid-melt.
    ASSERT_TRUE(runUntil([&] { return flame.count >= 40; }, 6));
    play->release();
    play->seconds(1);
    EXPECT_TRUE(scene().lighterOn) << "a release before the melt goes on";
    EXPECT_FALSE(rainbowScene::lighterComplete);
    EXPECT_NE(play->find("meltedLipstick"), nullptr) << "the fluid shows from ten hits";

    play->press("lighter");
    ASSERT_TRUE(runUntil([&] { return flame.count >= 91; }, 6));
    EXPECT_TRUE(rainbowScene::lighterComplete);
    play->seconds(0.5);
    EXPECT_TRUE(scene().lighterOn) << "the step waits for the release";
    play->release();
    EXPECT_FALSE(scene().lighterOn);
    EXPECT_FALSE(scene().complete1);
    // The blend shape weight follows the hit count one to one: 91 hits give a weight of 91.
    EXPECT_NEAR(play->object("lipstick2").getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0),
                flame.count, 0.01);
    expectStepCounted(0);
}

TEST_P(RainbowBoundaryTest, The218thHeldFrameOfCreamEndsTheStep) {
    open();
    play->tap("tool1");
    ASSERT_TRUE(runUntil([&] { return shown("scissorBtn"); }, 3));
    play->click("scissorBtn");
    ASSERT_TRUE(runUntil([&] { return shown("creamBtn"); }, 8));
    play->press("creamBtn");  // held frame 1
    // With the press as frame 1 this makes 217 held frames. At 0.4 a frame creamVal is then 86.8,
    // still under 87; the 218th frame brings it to 87.2 and ends the step. Frames are counted
    // instead of seconds so that the sum is the same at each frame step.
    play->frames(216);
    EXPECT_TRUE(shown("creamBtn"));
    EXPECT_LT(scene().creamVal, 87);
    EXPECT_NEAR(scene().creamVal, 86.8f, 0.01f);
    play->frames(1);
    EXPECT_FALSE(shown("creamBtn"));
    EXPECT_FALSE(scene().pressCream);
    play->release();
    EXPECT_EQ(&play->object("creamBlend").transform().parent()->gameObject(), &play->object("objP"));
    expectStepCounted(0);
}

TEST_P(RainbowBoundaryTest, TheMirrorEndsOnItsThirtyFirstPieceAndTheBalmOnItsSixthSlice) {
    open();
    mirror();
    expectStepCounted(0);
    // mirrorVal ends one ahead of the pieces hit: 32 for 31 pieces. The tags account for all 36
    // pieces, 31 changed to hitmirror and 5 still mirror.
    EXPECT_EQ(scene().mirrorVal, 32);
    EXPECT_FALSE(scene().hitMirror);
    EXPECT_EQ(Engine::current().findAllWithTag("hitmirror").size(), 31u);
    EXPECT_EQ(Engine::current().findAllWithTag("mirror").size(), 5u);

    play->seconds(0.2);
    lipBalm();
    expectStepCounted(1);
    EXPECT_EQ(scene().arrowVal, 5);
    int slicesInBowl = 0;
    for (int i = 1; i <= 6; ++i)
        slicesInBowl += play->object("balmSlice" + std::to_string(i)).transform().parent() ==
                        &play->object("objP").transform();
    EXPECT_EQ(slicesInBowl, 6);
    EXPECT_FALSE(shown("arrowBtn"));
}

TEST_P(RainbowBoundaryTest, NumbersThatAreNotAnItemChangeNothing) {
    open();
    rainbowScene& s = scene();
    // 0 and 6 lie just outside the range, while "2 ", "02" and "1.5" are texts that a lenient
    // parse would turn into a valid number.
    for (const char* bad : {"0", "6", "-1", "x", "", "2 ", "02", "1.5"}) {
        SCOPED_TRACE(bad);
        s.click_item(bad);
        s.selectPaint(bad);
        s.selectLips(bad);
        s.click_item2(bad);
    }
    // 5 is in range for the lists of five, but click_item2 stops at 4, hence the two different
    // messages expected below.
    s.click_item2("5");
    play->frames(2);
    EXPECT_EQ(s.itm1, 0);
    EXPECT_EQ(s.itm2, 0);
    EXPECT_EQ(s.paintVal, 0);
    EXPECT_TRUE(play->object("beadBottle1").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(play->logContains("is not a number from 1 to 5"));
    EXPECT_TRUE(play->logContains("is not a number from 1 to 4"));
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(RainbowBoundaryTest, FlameHitsOnAnythingButTheChosenLipstickDoNotCount) {
    open();
    play->tap("Lipsticks/lipstick2");
    play->seconds(1.4);
    auto& flame = *play->object("flame").getComponent<partHit>();
    // The lighter has not been pressed, so the count moves by these direct calls alone.
    flame.OnParticleCollision(&play->object("bowl"));
    flame.OnParticleCollision(&play->object("lipstick1"));
    flame.OnParticleCollision(nullptr);
    EXPECT_EQ(flame.count, 0);
    EXPECT_EQ(play->object("lipstick1").getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0), 0);
    // The chosen lipstick does count, which shows that the zero above came from the choice of
    // target and not from a counter that stands still.
    flame.OnParticleCollision(&play->object("lipstick2"));
    EXPECT_EQ(flame.count, 1);
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, RainbowBoundaryTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
