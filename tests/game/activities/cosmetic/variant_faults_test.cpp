// What the variant-neutral code of the cosmetic controller must stand, on
// small fixture scenes of the galaxy and activity2 variants: items lists
// with empty entries and no needles, knife or second row (the start, the
// colour choice and the replay all go on), a soap count carried in from
// another scene (it ends no step that was not taken), and the ball box
// (its balls and their pushing tool come on together, so it can end); the
// activity2 lipstick squeeze and the galaxy knife, counted in frames.
#include <gtest/gtest.h>

#include "game/activities/cosmetic/new_scene.h"
#include "game/shell/GameManager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/visual/renderers.h"
#include "tests/game/activities/cosmetic/cosmetic_play.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

class CosmeticVariants : public ::testing::Test {
protected:
    void SetUp() override { resetCosmeticState(); }
    void open(const char* scene) {
        PlayOptions options;
        options.contentDir = fixtureDir("activities");
        play = Play::startScene(scene, options);
        play->frames(2);
    }
    new_scene& scene() { return controllerOf(*play); }
    void send(const char* operation, const char* text) {
        new_scene::controllerObject()->sendMessage(operation, Value(std::string(text)));
    }
    std::unique_ptr<Play> play;
};

TEST_F(CosmeticVariants, AGalaxyReplayShowsItsPanelWithTheGalaxySlimeOrTheAuthoredOne) {
    struct Case {
        int chosen;
        const char* material;
    };
    const Case cases[] = {{2, "materials/galaxy_b"}, {0, "materials/authored"}, {7, "materials/authored"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        resetCosmeticState();
        new_scene::matColors = c.chosen;
        GameManager2_new::Instance().scene_complete = true;
        open("CosmeticGalaxyBits");
        EXPECT_NE(play->find("panel"), nullptr) << "the end panel is up";
        EXPECT_EQ(scene().count_all, 8);
        EXPECT_EQ(play->find("items9"), nullptr);
        auto* renderer = play->object("bowl/slime without anim").getComponent<MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial()->path, c.material);
        EXPECT_TRUE(play->errorsLogged().empty());
    }
}

TEST_F(CosmeticVariants, AGalaxyColourChoiceSkipsTheEmptyItems) {
    open("CosmeticGalaxyBits");
    EXPECT_FALSE(play->object("items9").getComponent<BoxCollider>()->enabled());
    send("select_color", "1");
    play->frames(1);
    EXPECT_TRUE(play->object("items9").getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(new_scene::matColors, 1);
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_F(CosmeticVariants, ASoapCountCarriedFromAnotherSceneEndsNoStepThatWasNotTaken) {
    new_scene::SoapPiece = 180;  // left by an activity2 soap step
    open("CosmeticGalaxyBits");
    send("select_color", "1");
    play->frames(3);
    EXPECT_EQ(scene().count_all, 0) << "no step counted on the first frames";
    EXPECT_EQ(new_scene::SoapPiece, 180) << "the carry is kept";

    send("click_item", "11");
    EXPECT_EQ(new_scene::SoapPiece, 1) << "picking the soap lowers the carry to 1";
    play->seconds(0.6);
    new_scene::SoapPiece = 149;
    play->frames(1);
    EXPECT_EQ(scene().count_all, 0);
    new_scene::SoapPiece = 150;
    play->frames(1);
    EXPECT_EQ(scene().count_all, 1) << "150 ends the galaxy soap step";
    EXPECT_EQ(new_scene::SoapPiece, 1);
    play->frames(2);
    EXPECT_EQ(scene().count_all, 1) << "once";
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_F(CosmeticVariants, AFirstSoapStepFromNothingStartsAtNothing) {
    open("CosmeticGalaxyBits");
    send("select_color", "1");
    send("click_item", "11");
    EXPECT_EQ(new_scene::SoapPiece, 0);
}

TEST_F(CosmeticVariants, TheBallBoxSwitchesOnItsBallsAndTheToolThatEndsIt) {
    open("CosmeticBallBox");
    send("click_item_2", "7");
    play->seconds(0.6);
    EXPECT_TRUE(play->object("balls_container").getComponent("hit_ball")->enabled());
    EXPECT_NE(play->find("ind4"), nullptr);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(play->object("balls/b" + std::to_string(i)).getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_F(CosmeticVariants, TheLipstickSqueezeEndsOnTheHundredAndSecondHeldFrame) {
    open("CosmeticLipstick");
    // "lipBtn" hidden: held frames do nothing.
    play->pressAt({360, 640});
    play->frames(5);
    play->release();
    EXPECT_EQ(scene().lip_val, 0);

    scene().lipBtn->setActive(true);
    play->pressAt({360, 640});  // held frame 1
    play->frames(100);          // held frames 2 to 101
    EXPECT_EQ(scene().lip_val, 101);
    EXPECT_EQ(scene().count_all, 0);
    play->frames(1);
    EXPECT_EQ(scene().count_all, 1) << "the 102nd held frame ends the squeeze";
    EXPECT_EQ(play->find("lipBtn"), nullptr);
    EXPECT_EQ(play->find("items1"), nullptr);
    play->frames(3);
    play->release();
    EXPECT_EQ(scene().count_all, 1) << "once";
    EXPECT_TRUE(play->errorsLogged().empty());
}

TEST_F(CosmeticVariants, TheGalaxyKnifeDropsEightSlicesTheFirstUncutTheOthersCutAtMost102) {
    open("CosmeticGalaxyKnife");
    for (int release = 1; release <= 8; ++release) {
        SCOPED_TRACE(release);
        send("move_Knife_down", "");
        play->frames(25);
        new_scene::controllerObject()->sendMessage("move_up");
        const std::string name = "ls" + std::to_string(release);
        GameObject& slice = play->object(name);
        EXPECT_FALSE(slice.getComponent<Rigidbody>()->isKinematic) << "dropped";
        EXPECT_EQ(slice.transform().parent(), &play->object("bowl").transform());
        const float cut = slice.getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0);
        EXPECT_EQ(cut, release == 1 ? 0.0f : 102.0f);
        // A press before the knife is back is ignored.
        send("move_Knife_down", "");
        EXPECT_FALSE(scene().move1);
        play->seconds(0.15);
        EXPECT_TRUE(scene().move1);
        EXPECT_EQ(scene().blend_val, 0);
    }
    play->seconds(0.6);
    EXPECT_EQ(scene().count_all, 1) << "the eighth release ends the step";
    EXPECT_EQ(play->find("knifeBtn"), nullptr);
    EXPECT_TRUE(play->errorsLogged().empty());
}

}  // namespace
}  // namespace sl::test
