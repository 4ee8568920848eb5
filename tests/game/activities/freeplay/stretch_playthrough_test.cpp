// The stretch scene played with a finger: pressing the slime and pulling
// up raises a strand while the slime squashes and waves, the release puts
// everything back (and hides the hint), and a second stretch works the
// same; the camera angles, a colour button and home.
#include <gtest/gtest.h>

#include "game/slime/RayCastingSlime.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "platform/visual/animator.h"
#include "platform/visual/renderers.h"
#include "tests/game/shell/relaunch_fixture.h"

namespace sl::test {
namespace {

// The finger drives the scene, and the effect is read back from the slime's material, scale and
// collider and from the strand's position. SetUp runs the base class's set-up, launches the scene
// and lets one frame pass before a test touches anything. The helpers look their objects up anew
// on each call, so they give the state of the current frame. The tests are repeated for each step
// in kPlaySteps.
class StretchPlaythrough : public AtEachStep<RelaunchTest> {
protected:
    void SetUp() override {
        RelaunchTest::SetUp();
        launch("SlimeStrecth");
        play->frames(1);
    }
    float wind() {
        return play->object("Heavy Mesh Slime").getComponent<Renderer>()->material()->getFloat("_WindStrength");
    }
    // The x scale alone stands for the squash: 1 at rest, less while pulled.
    float squash() { return play->object("Heavy Mesh Slime").transform().localScale().x; }
    float strandY() { return play->object("Strand").transform().position().y; }
};

TEST_P(StretchPlaythrough, PressAndPullStretchesAStrandAndTheReleasePutsItBack) {
    for (int stretch = 0; stretch < 2; ++stretch) {
        SCOPED_TRACE(stretch + 1);
        play->press("Heavy Mesh Slime");
        // Taken after the press but before the pull, so the rise of more than 2 comes from the
        // finger's 300 pixels alone.
        const float restY = strandY();
        EXPECT_FLOAT_EQ(wind(), 2);
        play->moveFingerTo(play->fingerPosition(0) + Vec2{0, 300}, 0.5);
        EXPECT_GT(strandY(), restY + 2) << "the strand rises with the finger";
        EXPECT_LT(squash(), 1) << "the slime squashes while pulled";
        play->release();
        // The return may take time; half a second later wind and scale must be back to float
        // precision and the strand's height to within 0.0001.
        play->seconds(0.5);
        EXPECT_FLOAT_EQ(wind(), 0);
        EXPECT_FLOAT_EQ(squash(), 1);
        EXPECT_NEAR(play->object("Strand").transform().localPosition().y, RayCastingSlimeDis::kRestLocalY, 1e-4);
        EXPECT_EQ(play->find("indication"), nullptr) << "the hint goes with the first release";
        // The second round presses the same mesh, so its collider has to be on.
        EXPECT_TRUE(play->object("Heavy Mesh Slime").getComponent<MeshCollider>()->enabled());
    }
    EXPECT_EQ(play->errorsLogged(), std::vector<std::string>{});
}

TEST_P(StretchPlaythrough, TheBannerGoesOnEntryAndColourAndAnglesWork) {
    EXPECT_EQ(mediation->count("hideBanner"), 1);
    Button* angle1 = play->object("BtnAngle1").getComponent<Button>();
    EXPECT_FALSE(angle1->interactable);
    play->click("BtnAngle2");
    EXPECT_TRUE(angle1->interactable);
    EXPECT_EQ(play->object("Main Camera").getComponent<Animator>()->currentState(), "Cam2");

    play->click("Color3");
    const Color wanted = play->object("Color3").getComponent<Image>()->color;
    EXPECT_EQ(play->object("Heavy Mesh Slime").getComponent<Renderer>()->material()->color, wanted);
    // The strand has a renderer of its own, so one colour click must reach both.
    EXPECT_EQ(play->object("Strand").getComponent<Renderer>()->material()->color, wanted);
}

TEST_P(StretchPlaythrough, HomeLeadsToTheSelectionScreen) {
    play->click("HomeButton");
    play->frames(1);
    EXPECT_EQ(play->activeScene(), "selection_scene");
}

INSTANTIATE_TEST_SUITE_P(Steps, StretchPlaythrough, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
