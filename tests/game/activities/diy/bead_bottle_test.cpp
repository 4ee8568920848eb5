// The DIY bead bottle on a small stage: a press on the bottle pours a bead
// every 0.05 s from 0.3 s on while held, 50 of the first kind and 50 of the
// second, each into the bowl; the call after the 100th ends the step once,
// even with the finger still down.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/activities/diy/drag_shishiDiy.h"
#include "platform/input/gestures/position_constraint.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

class BeadBottle : public ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        GameObject* controller = empty("DiyScript");
        diy = controller->addComponent<DiyScene>();
        diy->cam.reset(empty("DIY Camera"));  // the step's end moves it
        recorder = controller->addComponent<CallRecorder>();
        bowl = box("bowl", {0, -3, 0}, {3, 0.2f, 3});
        GameObject* first = box("pinkBead", {5, 5, 0}, {0.1f, 0.1f, 0.1f});
        GameObject* second = box("glitterBead", {5, 5, 0}, {0.1f, 0.1f, 0.1f});
        first->setActive(false);
        second->setActive(false);
        bottle = box("item6", {0, 0, 0}, {0.6f, 1.2f, 0.6f});
        bottle->addComponent<PositionConstraint>();
        pour = bottle->addComponent<drag_shishiDiy>();
        pour->shishi_obj.reset(first);
        pour->shishi_obj2.reset(second);
        pour->diyS.reset(diy);
        frames(1);
    }
    int beadsInBowl() const { return bowl->transform().childCount(); }
    std::string beadName(int n) const { return bowl->transform().child(n - 1)->gameObject().name(); }
    int returns() const {
        return static_cast<int>(std::count(recorder->calls.begin(), recorder->calls.end(), "move_came2"));
    }
    // Runs frames until `seconds` of game time have passed since `since`.
    void until(double since, double seconds) {
        while (engine->time().time - since < seconds - 1e-6)
            frames(1);
    }

    DiyScene* diy = nullptr;
    CallRecorder* recorder = nullptr;
    GameObject* bowl = nullptr;
    GameObject* bottle = nullptr;
    drag_shishiDiy* pour = nullptr;
};

TEST_F(BeadBottle, FiftyOfTheFirstBeadThenFiftyOfTheSecondThenTheStepEndsOnceWhileHeld) {
    pressAt({0, 0, 0});
    const double pressed = engine->time().time;
    until(pressed, 0.28);
    EXPECT_EQ(beadsInBowl(), 0) << "nothing before 0.3 s";
    until(pressed, 0.3 + 49 * 0.05);
    ASSERT_EQ(pour->count, 50);
    EXPECT_EQ(beadName(50), "pinkBead");
    until(pressed, 0.3 + 50 * 0.05);
    ASSERT_EQ(pour->count, 51);
    EXPECT_EQ(beadName(51), "glitterBead");
    until(pressed, 0.3 + 99 * 0.05);
    EXPECT_EQ(pour->count, 100);
    EXPECT_EQ(returns(), 0);
    EXPECT_NE(bottle->getComponent<drag_shishiDiy>(), nullptr);

    until(pressed, 0.3 + 100 * 0.05);  // the finger is still down
    EXPECT_EQ(returns(), 1);
    EXPECT_EQ(bottle->getComponent<drag_shishiDiy>(), nullptr) << "the script is gone";
    EXPECT_FALSE(bottle->getComponent<PositionConstraint>()->enabled());
    until(pressed, 6.5);
    EXPECT_EQ(returns(), 1);
    EXPECT_EQ(beadsInBowl(), 100);
    EXPECT_EQ(bottle->transform().localPosition(), (Vec3{0.6f, 2.6f, 60}));
    release();
    EXPECT_EQ(returns(), 1);
    EXPECT_FALSE(log::contains("", LogLevel::Error));
}

TEST_F(BeadBottle, LiftingTheFingerPausesThePourAndTurnsTheBottleBack) {
    pressAt({0, 0, 0});
    const double pressed = engine->time().time;
    until(pressed, 0.3 + 9 * 0.05);
    EXPECT_EQ(pour->count, 10);
    release();
    const double lifted = engine->time().time;
    until(lifted, 1);
    EXPECT_EQ(pour->count, 10) << "no beads without a finger";
    EXPECT_NEAR(bottle->transform().localEulerAngles().x, 0, 0.01f);

    pressAt({0, 0, 0});
    const double again = engine->time().time;
    until(again, 0.3);
    EXPECT_EQ(pour->count, 11);
}

TEST_F(BeadBottle, APressBesideTheBottlePoursNothing) {
    pressAt({2, 2, 0});
    frames(60);
    release();
    EXPECT_EQ(pour->count, 0);
    EXPECT_EQ(beadsInBowl(), 0);
}

}  // namespace
}  // namespace sl::test
