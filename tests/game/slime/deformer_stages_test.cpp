// The colour stages and end steps of the two activity squish inputs: a
// stage every 50 held frames, "change_color" started on the controller five
// times, then the end steps: once in the cosmetic set-up (the input turns
// itself off), on every held frame in the DIY set-up.
#include "game/activities/cosmetic/new_scene.h"
#include "game/activities/diy/DiyScene.h"
#include "game/slime/MeshDeformer.h"
#include "game/activities/cosmetic/MeshDeformerMultiInput.h"
#include "game/activities/diy/MeshDeformerMultiInputDIY.h"
#include "game/slime/MeshDeformerInput.h"
#include "platform/tween/tween.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {
namespace {

// Controllers with the routine the squish starts by name.
int changeColorStarts = 0;

// Adds the routine to the real controller class and binds it under its name, which is how the
// squish input finds it.
class FixtureDiyController : public DiyScene {
public:
    static void describe(ClassBuilder<FixtureDiyController>& c) {
        c.inherit<DiyScene>();
        SL_BIND(c, change_color);
    }
    Routine change_color() {
        // Counted before the first wait, so the number tells how often the routine was started,
        // not how often it finished.
        ++changeColorStarts;
        co_await waitSeconds(1);
    }
};

class FixtureCosmeticController : public new_scene {
public:
    static void describe(ClassBuilder<FixtureCosmeticController>& c) {
        c.inherit<new_scene>();
        SL_BIND(c, change_color);
    }
    Routine change_color() {
        ++changeColorStarts;
        co_await waitSeconds(1);
    }
};

SL_REGISTER(FixtureDiyController);
SL_REGISTER(FixtureCosmeticController);

// Only the name is set; the tests read it back through slimeMaterial to see which entry was
// chosen.
std::shared_ptr<Material> namedMaterial(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

enum class Activity { Diy, Cosmetic };

class SlimeStagesTest : public SlimeStageTest {
protected:
    // The objects the stages and end steps name, and the squish input.
    void build(Activity activity) {
        // The counter is a global and a test may build both activities in turn, so it starts from
        // zero for each.
        changeColorStarts = 0;
        makeSlime<MeshDeformer>("slime without anim");
        endPanel = createObject("canvas");
        // Hidden at first, so that finding it active later proves that the end steps ran.
        endPanel->setActive(false);
        squishSound = makeSoundObject("slime_s");
        bowl = createObject("bowl");
        // The order matters: the cosmetic end step takes entry material_colors - 1, so a value of
        // 2 picks "second", while the DIY one ends with "first".
        std::vector<std::shared_ptr<Material>> materials{namedMaterial("first"),
                                                         namedMaterial("second")};
        if (activity == Activity::Diy) {
            auto* controller = createObject("DiyScript")->addComponent<FixtureDiyController>();
            controller->canvas = endPanel;
            auto* input = cameraObject->addComponent<MeshDeformerMultiInputDIY>();
            input->mymat = materials;
            squish = input;
        } else {
            auto* controller = createObject("newscene")->addComponent<FixtureCosmeticController>();
            controller->canvas = endPanel;
            auto* input = cameraObject->addComponent<MeshDeformerMultiInput>();
            input->mymat = materials;
            squish = input;
        }
        // Components get one frame before the button goes down. build returns with the mouse held,
        // so the first frame a test runs afterwards is held frame 1.
        frames(1);
        holdMouseAt({0, 0, 0});
    }
    int countColor(Activity a) const {
        return a == Activity::Diy ? DiyScene::count_color.get() : new_scene::count_color.get();
    }
    std::string slimeMaterial() {
        auto m = obj("slime without anim")->getComponent<MeshRenderer>()->sharedMaterial();
        // A slime without a material gives an empty name, so tests can compare it without a null
        // check.
        return m ? m->name : "";
    }

    GameObject* endPanel = nullptr;
    GameObject* bowl = nullptr;
    AudioSource* squishSound = nullptr;
    // Held by the common base, which is enough to ask whether either input is still enabled.
    Script* squish = nullptr;
};

TEST_F(SlimeStagesTest, StagesStartEveryFiftyHeldFramesInBothActivities) {
    struct Step {
        int heldFrames;
        int countColor;
        int starts;
        bool endPanelShown;
    };
    // Each row gives totals since the press. Frame 49 is the last before a stage and 50 starts it;
    // the fifth stage falls on 250, and the end steps follow one frame later, on 251.
    const Step steps[] = {{49, 0, 0, false},  {50, 1, 1, false},  {100, 2, 2, false},
                          {249, 4, 4, false}, {250, 5, 5, false}, {251, 5, 5, true}};
    for (Activity activity : {Activity::Diy, Activity::Cosmetic}) {
        SetUp();
        new_scene::material_colors = 2;
        build(activity);
        const char* name = activity == Activity::Diy ? "DIY" : "cosmetic";
        int held = 0;
        for (const Step& s : steps) {
            // Runs only the difference from the row before: 49, 1, 50, 149, 1 and 1 frames, 251
            // together.
            frames(s.heldFrames - held);
            held = s.heldFrames;
            EXPECT_EQ(countColor(activity), s.countColor) << name << " after " << held;
            EXPECT_EQ(changeColorStarts, s.starts) << name << " after " << held;
            EXPECT_EQ(endPanel->activeSelf(), s.endPanelShown) << name << " after " << held;
        }
        EXPECT_FALSE(squishSound->isPlaying()) << name;
        EXPECT_EQ(slimeMaterial(), activity == Activity::Diy ? "first" : "second") << name;
        // The end steps have started a tween on the bowl; the 70 frames below let it finish at y
        // -5.
        EXPECT_GE(tween::aliveCount(*bowl), 1) << name;
        device().mouseUp(0);
        frames(70);
        EXPECT_NEAR(bowl->transform().localPosition().y, -5.0f, 1e-4f) << name;
        // Neither the end steps nor the release may start the routine a sixth time.
        EXPECT_EQ(changeColorStarts, 5) << name;
    }
}

TEST_F(SlimeStagesTest, EndStepsRunOnceInTheCosmeticSetUpAndEveryHeldFrameInTheDiySetUp) {
    for (Activity activity : {Activity::Diy, Activity::Cosmetic}) {
        SetUp();
        new_scene::material_colors = 1;
        build(activity);
        const bool diy = activity == Activity::Diy;
        // Five stages of 50 frames plus the one frame on which the end steps first run.
        frames(251);
        ASSERT_TRUE(endPanel->activeSelf());
        EXPECT_EQ(squish->enabled(), diy) << "the cosmetic squish turns itself off";

        // Undo what the end steps did; only the DIY squish does it again.
        endPanel->setActive(false);
        squishSound->play();
        // The mouse is still held, so the DIY input hides the sound and shows the panel again,
        // while the disabled cosmetic input leaves both as the test set them.
        frames(1);
        EXPECT_EQ(endPanel->activeSelf(), diy);
        EXPECT_EQ(squishSound->isPlaying(), !diy);

        // Once released, the DIY end steps stop too.
        endPanel->setActive(false);
        // The panel is hidden again before the release, so it would reappear if the DIY end steps
        // ran without a held mouse.
        device().mouseUp(0);
        frames(2);
        EXPECT_FALSE(endPanel->activeSelf());
        EXPECT_EQ(changeColorStarts, 5);
    }
}

TEST_F(SlimeStagesTest, MissingMaterialForTheChosenColourIsSkippedWithALog) {
    new_scene::material_colors = 0;  // no colour chosen yet
    build(Activity::Cosmetic);
    // With no colour chosen the index is 0 - 1 = -1, outside mymat; the material step is skipped
    // and the slime keeps its empty name.
    frames(251);
    EXPECT_TRUE(endPanel->activeSelf());
    EXPECT_EQ(slimeMaterial(), "");
    EXPECT_TRUE(log::contains("no material -1 in mymat", LogLevel::Warning));
    EXPECT_GE(tween::aliveCount(*bowl), 1) << "the other end steps still run";
}

TEST_F(SlimeStagesTest, MissingControllerObjectSkipsTheRoutineButCountsTheStage) {
    // This test does not call build, so it resets the counter itself, and no "DiyScript" object
    // exists for the input to find.
    changeColorStarts = 0;
    makeSlime<MeshDeformer>();
    cameraObject->addComponent<MeshDeformerMultiInputDIY>();
    frames(1);
    holdMouseAt({0, 0, 0});
    frames(50);
    // The stage is counted on held frame 50 even though there was no controller to start the
    // routine on.
    EXPECT_EQ(DiyScene::count_color.get(), 1);
    EXPECT_EQ(changeColorStarts, 0);
}

}  // namespace
}  // namespace sl::test
