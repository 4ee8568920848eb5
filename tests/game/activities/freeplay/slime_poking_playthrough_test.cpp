// Five-finger poking played with taps: each tap after the lift pokes the
// next spot and deepens the dent a row further, taps during a poke are
// dropped, the slime recovers after the fifth and the level reloads, and
// home leads to the main menu with the music on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/activities/freeplay/SlimePokingHand.h"
#include "game/audio/SoundManager1.h"
#include "game/shell/GameManager.h"
#include "platform/audio/audio_source.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

class SlimePokingPlaythrough : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        play = start();
    }
    std::unique_ptr<Play> start() {
        auto p = Play::startScene("slime poking", playOptions());
        p->frames(1);
        return p;
    }
    SlimePokingHand& hand(Play& p) { return *p.object("Poking").getComponent<SlimePokingHand>(); }
    SlimePokingHand& hand() { return hand(*play); }
    float dent(Play& p) {
        return p.object("SlimePoking").getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0);
    }
    float dent() { return dent(*play); }
    int frame(Play& p) { return p.engine().time().frameCount; }
    // Runs frames until the hand is free again; at most ten seconds.
    void untilIdle(Play& p) {
        for (int i = 0; i < p.framesFor(10) && hand(p).isPressingActive; ++i)
            p.frames(1);
        ASSERT_FALSE(hand(p).isPressingActive);
    }
    // The frames a wait of t seconds takes at this step: the first frame at
    // which t has elapsed.
    int framesOfWait(float t) const { return static_cast<int>(std::ceil(t / step() - 1e-4f)); }
    std::unique_ptr<Play> play;
};

TEST_P(SlimePokingPlaythrough, FiveTapsDeepenTheDentRowByRow) {
    const float rows[] = {20, 40, 60, 70, 81};
    for (int poke = 0; poke < 5; ++poke) {
        SCOPED_TRACE(poke + 1);
        play->tap("SlimePoking");
        EXPECT_TRUE(hand().isPressingActive);
        play->seconds(0.3);
        play->tap("SlimePoking");  // mid-poke: dropped, not queued
        untilIdle(*play);
        EXPECT_EQ(hand().clickNumber, poke + 1);
        EXPECT_FLOAT_EQ(dent(), rows[poke]);
        play->frames(3);
        EXPECT_FALSE(hand().isPressingActive) << "the dropped tap started nothing";
    }
}

// Each dent step waits spotBlend; a wait lasts the whole frames it needs.
TEST_P(SlimePokingPlaythrough, DentStepsTakeTheFramesOfTheSeededWait) {
    const float spot = hand().spotBlend;
    EXPECT_NEAR(spot, hand().handMove * 0.06f, 1e-6);
    EXPECT_GE(hand().handMove, 0.5f);
    EXPECT_LE(hand().handMove, 1.0f);
    play->tap("SlimePoking");
    for (int i = 0; i < play->framesFor(2) && dent() < 1; ++i)
        play->frames(1);
    ASSERT_FLOAT_EQ(dent(), 1);
    const int start = frame(*play);
    while (dent() < 20)
        play->frames(1);
    EXPECT_EQ(frame(*play) - start, 19 * framesOfWait(spot));
}

// The lift clears the press in the tween phase, after the frame's taps
// were read: a tap in that very frame is dropped, a frame later it pokes.
TEST_P(SlimePokingPlaythrough, ATapAsTheLiftEndsIsDroppedAndOneFrameLaterPokes) {
    play->tap("SlimePoking");
    while (hand().clickNumber == 0)
        play->frames(1);
    const int lift = frame(*play);
    untilIdle(*play);
    const int freedAfter = frame(*play) - lift;

    for (int late : {0, 1}) {
        SCOPED_TRACE(late);
        resetAllClassWide();
        auto again = start();
        again->tap("SlimePoking");
        while (hand(*again).clickNumber == 0)
            again->frames(1);
        again->frames(freedAfter - 1 + late);
        again->tap("SlimePoking");
        again->frames(1);
        EXPECT_EQ(hand(*again).isPressingActive, late == 1);
    }
}

TEST_P(SlimePokingPlaythrough, AfterTheFifthLiftTheSlimeRecoversAndTheLevelReloads) {
    EXPECT_EQ(play->prefs().getInt("SlimePokLevel"), 1);
    for (int poke = 0; poke < 4; ++poke) {
        play->tap("SlimePoking");
        untilIdle(*play);
    }
    play->tap("SlimePoking");
    while (hand().clickNumber < 5)
        play->frames(1);
    const int lift = frame(*play);
    std::vector<float> weights;
    int reloadedAt = -1;
    for (int i = 0; i < play->framesFor(10); ++i) {
        const SlimePokingHand* before = &hand();
        play->frames(1);
        if (&hand() != before || hand().clickNumber == 0) {
            reloadedAt = frame(*play);  // the load happens at the end of the frame
            break;
        }
        const float w = dent();
        if (weights.empty() ? w < 81 : w != weights.back())
            weights.push_back(w);
    }
    ASSERT_EQ(weights.size(), 81u);
    EXPECT_FLOAT_EQ(weights.front(), 80);
    EXPECT_FLOAT_EQ(weights.back(), 0);
    const int expected = step() < 1.0f / 100 ? 402 : (step() > 1.0f / 40 ? 141 : 201);
    EXPECT_EQ(reloadedAt - lift, expected);
    EXPECT_EQ(play->activeScene(), "slime poking");
    play->frames(1);
    EXPECT_EQ(play->prefs().getInt("SlimePokLevel"), 2);
    EXPECT_FLOAT_EQ(dent(), 0);
}

TEST_P(SlimePokingPlaythrough, TheLevelCounterRisesOnEveryStartAndShows) {
    play->prefs().setInt("SlimePokLevel", 41);
    play->engine().scenes().loadNow("slime poking");
    play->frames(1);
    EXPECT_EQ(play->prefs().getInt("SlimePokLevel"), 42);
    play->engine().scenes().loadNow("slime poking");
    play->frames(1);
    EXPECT_EQ(play->prefs().getInt("SlimePokLevel"), 43);
    EXPECT_EQ(play->object("LevelText").getComponent<Text>()->text, "Level : 43");
}

// Holding A paints the slime a random colour of the list each frame; with
// an empty list it leaves the colour alone.
TEST_P(SlimePokingPlaythrough, HoldingKeyAFlashesTheListsColours) {
    Material* material = play->object("SlimePoking").getComponent<Renderer>()->material();
    play->key(KeyCode::A, 0.2);
    const auto& list = hand().colorList;
    EXPECT_NE(std::find(list.begin(), list.end(), material->color), list.end());
    hand().colorList.clear();
    const Color before = material->color;
    play->key(KeyCode::A, 0.2);
    EXPECT_EQ(material->color, before);
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

TEST_P(SlimePokingPlaythrough, HomeLeadsToTheMainMenuWithMusic) {
    auto game = Play::startGame(playOptions());
    game->loadScene("slime poking");
    game->frames(1);
    SoundManager1* sound = SoundManager1::instance.live();
    ASSERT_TRUE(sound);
    sound->StopBackgroundMusic();
    GameManager2_new::Instance().scene_complete = true;
    game->click("HomeButton");
    EXPECT_FALSE(GameManager2_new::Instance().scene_complete);
    EXPECT_TRUE(sound->efxBackgrondSource->isPlaying());
    game->frames(1);
    EXPECT_EQ(game->activeScene(), "main_menu_s");
}

INSTANTIATE_TEST_SUITE_P(Steps, SlimePokingPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
