// The pop-it board played with fingers: a bubble pops once over ten
// frames, five fingers landing together pop five bubbles in one frame, and
// a finger left on the board after the first finger lifted still pops.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Popping is read from two signs: the bubble's collider goes off at once, while the blend shape
// weight climbs over the following frames. Tests that check only the collider therefore need no
// extra frames.
class PopItPlaythrough : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        play = Play::startScene("pop it", playOptions());
        play->frames(1);
    }
    float dent(const std::string& bubble) {
        return play->object(bubble).getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0);
    }
    bool colliderOn(const std::string& bubble) {
        return play->object(bubble).getComponent<Collider>()->enabled();
    }
    std::unique_ptr<Play> play;
};

TEST_P(PopItPlaythrough, ABubblePopsOnceOverTenFramesWithOnePop) {
    play->press("bubble7");
    AudioSource* pop = play->object("PopIt").getComponent<AudioSource>();
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_FALSE(colliderOn("bubble7"));
    // The first reading is taken right after the press and is still 0; eleven more frames make the
    // twelve values compared below.
    std::vector<float> seen{dent("bubble7")};
    for (int frame = 1; frame < 12; ++frame) {
        play->frames(1);
        seen.push_back(dent("bubble7"));
    }
    // The dent grows by 11 a frame, so nine frames reach 99 and the last readings show that it
    // stops there. The growth counts frames, not seconds, which is why one list serves every step.
    const std::vector<float> expected{0, 11, 22, 33, 44, 55, 66, 77, 88, 99, 99, 99};
    EXPECT_EQ(seen, expected);
    play->release();

    // The first pop's sound may still be running, so it is stopped here; only then does a playing
    // source prove that the second tap made a sound.
    pop->stop();
    play->tap("bubble7");
    EXPECT_FALSE(pop->isPlaying()) << "a popped bubble stays quiet";
    EXPECT_FLOAT_EQ(dent("bubble7"), 99);
    EXPECT_TRUE(colliderOn("bubble8")) << "its neighbour is untouched";
}

TEST_P(PopItPlaythrough, FiveFingersTogetherPopFiveBubblesInOneFrame) {
    const std::vector<std::string> five{"bubble1", "bubble9", "bubble13", "bubble22", "bubble30"};
    // No frame is run between this press and the collider checks, so a bubble popped a frame late
    // would fail them.
    play->pressTogether(five);
    for (const std::string& b : five)
        EXPECT_FALSE(colliderOn(b)) << b;
    // Nine frames of 11 bring all five dents to 99 together.
    play->frames(9);
    for (const std::string& b : five)
        EXPECT_FLOAT_EQ(dent(b), 99) << b;
    EXPECT_TRUE(colliderOn("bubble2"));
    play->releaseAll();
    EXPECT_TRUE(play->errorsLogged().empty());
}

// The first finger lifts; the second, still down, slides across the board.
TEST_P(PopItPlaythrough, AFingerLeftDownAfterTheFirstLiftsStillPops) {
    play->press("bubble1", 0);
    play->press("bubble3", 1);
    play->release(0);
    // Finger 1 moves in zero seconds without a new press, so bubble18 has to pop from a finger
    // that is merely held down.
    play->moveFingerTo(play->screenPointOf("bubble18"), 0, 1);
    EXPECT_FALSE(colliderOn("bubble18"));
    play->frames(10);
    EXPECT_FLOAT_EQ(dent("bubble18"), 99);
    play->release(1);
}

TEST_P(PopItPlaythrough, APopTaggedObjectWithoutABubbleMeshIsSkipped) {
    GameObject& bubble = play->object("bubble5");
    // The mesh goes but the collider stays, so the tap still hits the bubble. A frame runs in
    // between so that the tap comes after the removal.
    destroy(bubble.getComponent<SkinnedMeshRenderer>());
    play->frames(1);
    play->tap("bubble5");
    EXPECT_TRUE(log::contains("has no skinned mesh", LogLevel::Warning));
    // The collider staying on shows that the skipped bubble was not marked as popped; the case is
    // a warning, not an error.
    EXPECT_TRUE(colliderOn("bubble5"));
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

TEST_P(PopItPlaythrough, HomeLeadsToTheSelectionScreen) {
    play->click("HomeButton");
    play->frames(1);
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

INSTANTIATE_TEST_SUITE_P(Steps, PopItPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
