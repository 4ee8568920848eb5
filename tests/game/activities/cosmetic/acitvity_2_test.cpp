// The older second-cosmetic controller on a small stage: the colour paints
// the named parts and frees the two items, a bad colour changes nothing,
// an item pick carries it and runs its camera step, and the four
// follow-ups load by number; then its sandbox scene through its buttons.
#include <gtest/gtest.h>

#include "game/activities/cosmetic/acitvity_2.h"
#include "game/slime/MeshDeformerInput.h"
#include "platform/harness/play.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/renderers.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Builds a small stage for the controller by hand and calls its methods directly, without taps.
// The stage has two items with colliders, a lip parent with two parts, a canvas and three pairs of
// colour materials. A colour unlocks the items, picking an item locks both again and carries it
// off, and active_all frees them once more. Since lock and unlock show only in the colliders, the
// tests follow the state through itemCollidersOn.
class Activity2Test : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("slime"));
        loadScene("Empty");
        controller = createObject("controller")->addComponent<acitvity_2>();
        for (const char* name : {"blusher", "lipstickItem"}) {
            GameObject* item = createObject(name);
            item->addComponent<BoxCollider>();
            controller->items.push_back(Ref<GameObject>(item));
        }
        GameObject* lips = createObject("lip_P");
        for (int i = 0; i < 2; ++i) {
            GameObject* part = createObject("lip" + std::to_string(i));
            part->addComponent<MeshRenderer>();
            part->transform().setParent(&lips->transform());
        }
        controller->lip_P = Ref<GameObject>(lips);
        controller->canvas2 = Ref<GameObject>(createObject("canvas2"));
        // Names count from 1 while the lists count from 0, so the choice "2" must end up at entry
        // 1, named "colour2".
        for (int i = 1; i <= 3; ++i) {
            auto a = std::make_shared<Material>(), b = std::make_shared<Material>();
            a->name = "colour" + std::to_string(i);
            b->name = "second" + std::to_string(i);
            controller->mat_colors.push_back(a);
            controller->mat_color2.push_back(b);
        }
        // One frame lets the controller start up on the finished stage. The items are locked after
        // it, so they must be in the list before.
        frames(1);
    }
    // True only when both items can be picked.
    bool itemCollidersOn() const {
        return controller->items[0]->getComponent<BoxCollider>()->enabled() &&
               controller->items[1]->getComponent<BoxCollider>()->enabled();
    }
    // Looks at the first part's first drawn material only, which stands for the rest of the lips
    // here.
    std::string lipMaterial() const {
        return controller->lip_P->transform().child(0)->gameObject().getComponent<MeshRenderer>()
            ->drawnMaterials().front()->name;
    }
    acitvity_2* controller = nullptr;
};

TEST_F(Activity2Test, AColourPaintsThePartsAndFreesTheItemsABadOneChangesNothing) {
    EXPECT_FALSE(itemCollidersOn()) << "locked at the start";
    // With three colours, "0" and "4" lie just outside the range at either end, and "two" is not a
    // number. After each one the items stay locked and the canvas stays up, so a good choice can
    // still follow.
    for (const char* bad : {"0", "4", "two", ""}) {
        controller->select_color(bad);
        EXPECT_FALSE(itemCollidersOn()) << bad;
        EXPECT_TRUE(controller->canvas2->activeSelf()) << bad;
    }
    controller->select_color("2");
    EXPECT_EQ(controller->mat_color, 2);
    // The choice is kept twice, in the controller and in a class-wide value that can be read
    // without the object.
    EXPECT_EQ(acitvity_2::material_colors.get(), 2);
    EXPECT_EQ(lipMaterial(), "colour2");
    EXPECT_TRUE(itemCollidersOn());
    EXPECT_FALSE(controller->canvas2->activeSelf());
}

TEST_F(Activity2Test, APickCarriesTheItemAndLocksBoth) {
    // A colour comes first so that the colliders are on. Otherwise they would be off from the
    // start and the lock after the pick would prove nothing.
    controller->select_color("1");
    controller->click_item("1");
    EXPECT_FALSE(itemCollidersOn());
    // Lets the carry run to its end before the position is compared. Pick "1" moves items[0], the
    // blusher.
    frames(40);
    const Vec3 at = controller->items[0]->transform().localPosition();
    EXPECT_NEAR(at.x, 0.6f, 1e-3f);
    EXPECT_NEAR(at.y, 3.08f, 1e-3f);
    EXPECT_NEAR(at.z, 0.78f, 1e-3f);
    controller->active_all();
    EXPECT_TRUE(itemCollidersOn());
}

TEST_F(Activity2Test, OnlyTheFourFollowUpsLoad) {
    // The unknown number goes first because the log keeps growing: after the failed load below,
    // this check for a missing message could no longer pass.
    controller->select_scene(7);
    frames(1);
    EXPECT_FALSE(log::contains("couldn't be loaded", LogLevel::Error));
    controller->select_scene(4);
    frames(1);
    // The fixture has no such scene, so the load fails, and the error with the scene's name shows
    // that number 4 did ask for it.
    EXPECT_TRUE(log::contains("'SlimeSimulate_new' couldn't be loaded", LogLevel::Error));
}

}  // namespace
}  // namespace sl::test

namespace sl::test {
namespace {

// The sandbox that carries the controller, played through its buttons: the
// level's squish force is set, a colour frees the items, the lipstick goes
// up to the bowl, and each step size gives the same.
class Activity2SandboxTest : public AtEachStep<SteppedTest> {};

TEST_P(Activity2SandboxTest, AColourThenALipstickPick) {
    PlayOptions o;
    o.fixedStep = step();
    auto play = Play::startScene("SandboxActivity2", o);
    play->frames(2);
    EXPECT_FLOAT_EQ(play->object("Main Camera").getComponent<MeshDeformerInputSlime>()->force, 14);
    // The lipstick is locked until a colour is tapped, so the later tap on it works only in this
    // order.
    EXPECT_FALSE(play->object("lipstick item").getComponent<BoxCollider>()->enabled());
    play->tap("Colour2");
    play->frames(1);
    EXPECT_TRUE(play->object("lipstick item").getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(play->find("Colours"), nullptr) << "the colour panel goes";
    play->tap("lipstick item");
    // Time is given in seconds here, so the carry must reach the same place at each frame step.
    play->seconds(0.7);
    const Vec3 at = play->object("lipstick item").transform().localPosition();
    EXPECT_NEAR(at.y, 2.6f, 1e-3f);
    EXPECT_NEAR(at.z, 1.5f, 1e-3f);
    // Once the lipstick is up at the bowl its Bottom part can be touched, which is what the next
    // step of play needs.
    EXPECT_TRUE(play->object("lipstick item/Bottom").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(play->errorsLogged().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, Activity2SandboxTest, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
