// The lipstick dip played with a finger: pulls up through the slime grow
// the coating (holding still or lowering does not), the lipstick never
// leaves its box, a full coating bursts bubbles and the next lipstick of
// the cycle comes 3 s later; home clears the round.
#include <gtest/gtest.h>

#include "game/activities/freeplay/SlimeLipstickDip.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "platform/camera/camera.h"
#include "platform/visual/particle_system.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {
namespace {

class LipstickDipPlaythrough : public AtEachStep<RelaunchTest> {
protected:
    void enter(int stored = -1) {
        launch();
        play->frames(1);
        if (stored >= 0)
            play->prefs().setInt("SlimeLipstickDip", stored);
        ASSERT_TRUE(engine->scenes().loadNow("slime new"));
        play->frames(1);
    }
    SlimeLipstickDip& dip() { return *play->object("lipstick").getComponent<SlimeLipstickDip>(); }
    float coating() { return dip().blend[dip().counter]->getBlendShapeWeight(0); }
    // Pixels between the box's bottom and top on screen.
    float boxHeightOnScreen() {
        Camera* camera = Camera::main();
        return camera->worldToScreenPoint({0, dip().yMax, 0}).y - camera->worldToScreenPoint({0, dip().yMin, 0}).y;
    }
    // Down to the bottom of the box, then one pull to its top in 0.5 s.
    void dipAndPull() {
        play->dragBy("lipstick", {0, -boxHeightOnScreen() - 40}, 0.3);
        play->dragBy("lipstick", {0, boxHeightOnScreen()}, 0.5);
    }
    void expectInTheBox() {
        const Vec3 p = play->object("lipstick").transform().position();
        EXPECT_GE(p.x, dip().xMin);
        EXPECT_LE(p.x, dip().xMax);
        EXPECT_GE(p.y, dip().yMin);
        EXPECT_LE(p.y, dip().yMax);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
};

TEST_P(LipstickDipPlaythrough, TheCoatingGrowsOnlyWhileRisingAndTheLipstickStaysInItsBox) {
    enter();
    const float first = coating();
    EXPECT_GT(first, 0) << "resting above 0.1, it grows once on the first frame";
    play->frames(5);
    EXPECT_FLOAT_EQ(coating(), first) << "holding still";
    play->dragBy("lipstick", {0, -boxHeightOnScreen() - 40}, 0.3);
    EXPECT_FLOAT_EQ(coating(), first) << "lowering";
    expectInTheBox();
    play->dragBy("lipstick", {0, boxHeightOnScreen() / 2}, 0.3);
    EXPECT_GT(coating(), first);
    play->dragBy("lipstick", {400, 900}, 0.3);
    expectInTheBox();
    play->dragBy("lipstick", {-900, -900}, 0.3);
    expectInTheBox();
}

// At 1/60 s three pulls from the bottom to the top coat the lipstick and
// two do not; at the other steps it takes other counts of pulls.
TEST_P(LipstickDipPlaythrough, AFullCoatingBurstsBubblesAndTheNextLipstickComes) {
    enter(2);
    EXPECT_EQ(dip().counter, 2);
    EXPECT_NE(play->find("coat3"), nullptr);
    int pulls = 0;
    while (dip().isBlend && pulls < 12) {
        dipAndPull();
        ++pulls;
        play->frames(1);
    }
    if (step() > 1.0f / 100 && step() < 1.0f / 40) {
        EXPECT_EQ(pulls, 3);
    }
    EXPECT_FALSE(dip().isBlend);
    EXPECT_FLOAT_EQ(coating(), 100);
    EXPECT_TRUE(play->object("bubbleFx").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(play->object("bubbleFx").getComponent<AudioSource>()->isPlaying()) << "sounds/bubbles";
    EXPECT_FALSE(play->object("slimeS").getComponent<AudioSource>()->isPlaying());
    // The coating filled during the last pull, at most 0.5 s ago.
    SlimeLipstickDip* first = &dip();
    double waited = 0;
    while (&dip() == first && waited < 4) {
        play->frames(1);
        waited += step();
    }
    EXPECT_NE(&dip(), first) << "the scene started again";
    EXPECT_GE(waited, 2.5 - step());
    EXPECT_LE(waited, 3.0 + step());
    EXPECT_EQ(play->prefs().getInt("SlimeLipstickDip"), 3);
    play->frames(1);
    EXPECT_NE(play->find("coat4"), nullptr);

    // After the last lipstick of the cycle the first comes again.
    while (dip().isBlend)
        dipAndPull();
    play->seconds(3.1);
    EXPECT_EQ(play->prefs().getInt("SlimeLipstickDip"), 0);
    play->frames(1);
    EXPECT_NE(play->find("coat1"), nullptr);
}

TEST_P(LipstickDipPlaythrough, AStoredLipstickPastTheCycleReadsAsTheFirst) {
    for (int stored : {7, -2}) {
        SCOPED_TRACE(stored);
        enter(stored);
        EXPECT_EQ(dip().counter, 0);
        EXPECT_NE(play->find("coat1"), nullptr);
    }
}

TEST_P(LipstickDipPlaythrough, HomeClearsTheRoundAndShowsTheBanner) {
    enter();
    SoundManager1* sound = SoundManager1::instance.live();
    ASSERT_TRUE(sound);
    sound->StopBackgroundMusic();
    for (const char* key : {"reset", "goldVal", "completed"})
        play->prefs().setInt(key, 1);
    GameManager2_new::Instance().scene_complete = true;
    mediation->calls.clear();
    play->click("HomeButton");
    for (const char* key : {"reset", "goldVal", "completed"})
        EXPECT_EQ(play->prefs().getInt(key), 0) << key;
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
    EXPECT_TRUE(sound->efxBackgrondSource->isPlaying());
    EXPECT_EQ(mediation->count("showBanner(Bottom)") + mediation->count("showBanner(Top)"), 1);
    play->frames(1);
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

INSTANTIATE_TEST_SUITE_P(Steps, LipstickDipPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
