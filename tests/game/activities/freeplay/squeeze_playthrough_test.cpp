// The squeeze scene played with a finger: a held press point dents the
// slime there and springs back, each point on its own; a busy point and
// boxes that are no press point do nothing but squish; the camera and
// colour buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/activities/freeplay/SlimePookingManager.h"
#include "game/activities/freeplay/scale_down_Tarvo.h"
#include "platform/input/input.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"
#include "platform/ui/controls.h"
#include "platform/visual/animator.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Presses land on named boxes or on the slime, and the slime's blend shape weights, the boxes'
// enabled state and the live sound objects are then read back. SetUp runs for each test at each
// step in kPlaySteps: it resets class-wide state and the log before the scene starts, so nothing
// carries over, then lets one frame pass. The helpers look at the running play, so their values
// hold for the current frame alone.
class SqueezePlaythrough : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        resetAllClassWide();
        log::clear();
        play = Play::startScene("SlimePookingActivity", playOptions());
        play->frames(1);
    }
    // Shapes count from 0 while the points are named from 1, so point "3" moves shape 2 and point
    // "5" moves shape 4.
    float shape(int index) {
        return play->object("SqueezeSlime").getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(index);
    }
    bool pointOn(const char* point) { return play->object(point).getComponent<BoxCollider>()->enabled(); }
    // Counts the sound objects alive at this moment, not the squishes started so far, so a test
    // must compare before the earlier ones expire.
    int squishes() {
        const auto& all = play->engine().liveObjects();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const auto& o) {
            return o->name() == "New Game Object" && o->template getComponent<AudioSource>();
        }));
    }
    // Frames from a press until the point's box is on again. A step under 0.01 s gives 372, one
    // over 0.025 s gives 118 and those between give 236, so 1/60 s expects 236 and 1/30 s half of
    // that.
    int busyFrames() const { return step() < 1.0f / 100 ? 372 : (step() > 1.0f / 40 ? 118 : 236); }
    std::unique_ptr<Play> play;
};

TEST_P(SqueezePlaythrough, AHeldPointDentsAndSpringsBackToOne) {
    play->press("3");
    const int pressed = play->engine().time().frameCount;
    EXPECT_FLOAT_EQ(shape(2), 100);
    EXPECT_FALSE(pointOn("3"));
    play->release();
    int back = -1;
    // The 20 spare frames let a late return show up as a wrong count; a point that never returns
    // leaves back at -1 and still ends the loop.
    for (int i = 0; i < busyFrames() + 20 && back < 0; ++i) {
        play->frames(1);
        if (pointOn("3"))
            back = play->engine().time().frameCount;
    }
    EXPECT_EQ(back - pressed, busyFrames());
    EXPECT_FLOAT_EQ(shape(2), 1) << "the dent rests at 1";
    for (int other : {0, 1, 3, 4, 5})
        EXPECT_FLOAT_EQ(shape(other), 0) << other;
}

TEST_P(SqueezePlaythrough, EachPointRunsItsOwnDentAndABusyPointIgnoresPresses) {
    play->tap("3");
    play->seconds(0.5);
    play->tap("5");
    EXPECT_FLOAT_EQ(shape(4), 100);
    play->seconds(0.2);
    const float springing = shape(2);
    EXPECT_LT(springing, 100);
    EXPECT_GT(springing, 1);
    // Point 3's box is off: the finger lands on the slime itself.
    play->tap("SqueezeSlime");
    // A press sets its shape to 100 at once, as point 5 did above, so a lower weight here proves
    // that the second tap started no new dent.
    EXPECT_LT(shape(2), 100) << "a busy point is not pressed again";
    EXPECT_LE(shape(4), 100);
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_P(SqueezePlaythrough, ABoxThatIsNoPressPointStaysOnAndOnlySquishes) {
    GameObject* wall = createObject("wall");
    wall->transform().setPosition({-1.2f, 4, -3});
    wall->addComponent<BoxCollider>()->size = {1, 1, 1};
    play->frames(1);
    // The name must be a plain number from 1 to the count: 7 is past six, 06 has a leading zero,
    // and 6 gives index 5.
    EXPECT_EQ(scale_down_Tarvo::shapeOfPoint("wall", 6), -1);
    EXPECT_EQ(scale_down_Tarvo::shapeOfPoint("7", 6), -1);
    EXPECT_EQ(scale_down_Tarvo::shapeOfPoint("06", 6), -1);
    EXPECT_EQ(scale_down_Tarvo::shapeOfPoint("6", 6), 5);
    const int before = squishes();
    play->press("wall");
    // Read while the finger is down, when a real point's box would be off.
    EXPECT_TRUE(wall->getComponent<BoxCollider>()->enabled());
    play->release();
    EXPECT_EQ(squishes(), before + 1);
}

TEST_P(SqueezePlaythrough, AHeldFingerStartsOneSquishPerFrame) {
    const int before = squishes();
    // Holding much longer would lose the first squish before the count: at 1/30 s a step, four
    // frames already last 0.13 s.
    play->holdFrames("SqueezeSlime", 2);  // each lasts 0.1 s, so count two
    EXPECT_EQ(squishes(), before + 2);
}

TEST_P(SqueezePlaythrough, TheSecondAngleFreesTheFirstAndColoursRecolour) {
    Button* angle1 = play->object("BtnAngle1").getComponent<Button>();
    EXPECT_FALSE(angle1->interactable);
    play->click("BtnAngle2");
    EXPECT_TRUE(angle1->interactable);
    EXPECT_EQ(play->object("Main Camera").getComponent<Animator>()->currentState(), "Cam2");
    play->click("Color4");
    const Color wanted = play->object("Color4").getComponent<Image>()->color;
    EXPECT_EQ(play->object("SqueezeSlime").getComponent<Renderer>()->material()->color, wanted);
    play->click("BtnAngle1");
    EXPECT_EQ(play->object("Main Camera").getComponent<Animator>()->currentState(), "Cam1");
}

// A colour click with nothing selected, or with a selection that has no
// image, leaves the slime's colour and says why.
TEST_P(SqueezePlaythrough, AColourClickWithoutAPressedColourButtonDoesNothing) {
    auto* manager = play->object("PookingManager").getComponent<SlimePookingManager>();
    Material* material = play->object("SqueezeSlime").getComponent<Renderer>()->material();
    const Color before = material->color;
    // The handler works from the current selection, so it is set by hand here. Clearing the log
    // each round keeps the first warning from passing for the second.
    for (GameObject* selected : {static_cast<GameObject*>(nullptr), &play->object("PookingManager")}) {
        log::clear();
        Input::setCurrentSelected(selected);
        manager->OnClickBtnColor();
        EXPECT_EQ(material->color, before);
        EXPECT_TRUE(log::contains("SlimePookingManager", LogLevel::Warning));
    }
}

TEST_P(SqueezePlaythrough, HomeLeadsToTheSelectionScreen) {
    play->click("HomeButton");
    play->frames(1);
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

INSTANTIATE_TEST_SUITE_P(Steps, SqueezePlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
