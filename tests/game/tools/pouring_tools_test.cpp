// The pouring and tapping tools: the sparkle shaker, the slime drag that
// counts colour stages, the sprinkle spray, the ball pushes and bursts,
// the lipstick's single turn and the child materials.
#include "game/activities/cosmetic/new_scene.h"
#include "game/shell/GameManager.h"
#include "game/tools/SetMat.h"
#include "game/tools/SpraySprinkles.h"
#include "game/tools/drag_lipstick.h"
#include "game/tools/drag_shishi.h"
#include "game/tools/hitBalls.h"
#include "game/tools/hit_ball.h"
#include "game/tools/slime_drag.h"
#include "platform/physics2d/collider2d.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// Most tests follow one pattern: build the objects a tool looks up by name, hold or drag the
// finger for a number of frames, then count what ended up under the target parent. A CallRecorder
// on the controller shows that the step was ended once and not again. Progress is kept partly in
// the tools and partly in static new_scene counters, so some tests set those counters by hand
// between presses. The last suite repeats the shaker run at several frame steps.
class PouringToolsTest : public ToolStageTest {
protected:
    // How many of the parent's children carry the tag.
    static int childrenTagged(GameObject* parent, const std::string& tag) {
        // Looks at direct children only.
        int n = 0;
        for (Transform* child : parent->transform().children())
            n += child->gameObject().compareTag(tag) ? 1 : 0;
        return n;
    }
};

struct ShakerCase {
    const char* scene;
    const char* controller;
    // How many of the 150 sparkles are copies of the second template; the rest come from the
    // first, so galaxy gets 80 and 70.
    int fromSecondTemplate;
};

TEST_F(PouringToolsTest, TheShakerPours150SparklesIntoTheBowlAndEndsTheStepOnce) {
    const ShakerCase cases[] = {
        {"activity2", "newscene_activty2", 0},
        {"galaxy", "krembleSlimeGlaxy", 70},
    };
    for (const ShakerCase& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        GameObject* bowl = empty("bowl", {0, -5, 0});
        makeSoundObject("diamond_s");
        GameObject* controllerObject = empty(c.controller);
        auto* controller = controllerObject->addComponent<new_scene>();
        auto pink = std::make_shared<Material>(), blue = std::make_shared<Material>();
        controller->mat_colors = {pink, blue};
        // Counts from 1, so 2 selects blue.
        ChosenColour::matColors = 2;
        auto* recorder = controllerObject->addComponent<CallRecorder>();
        GameObject* inside = empty("shishi", {0, 3, 0});
        // Ten more than the shaker pours, so the ten left over show that exactly one goes with
        // each pour.
        for (int i = 0; i < 160; ++i)
            empty("shown")->transform().setParent(&inside->transform());
        GameObject* first = empty("sparkle", {0, 20, 0});
        // Copies keep their template's tag, which is how the test tells the two kinds apart in the
        // bowl.
        first->setTag("first");
        first->addComponent<MeshRenderer>();
        first->setActive(false);
        GameObject* second = empty("sparkle2", {0, 20, 0});
        second->setTag("second");
        second->addComponent<MeshRenderer>();
        second->setActive(false);
        GameObject* shaker = box("items2", {0, 0, 0});
        auto* pour = shaker->addComponent<drag_shishi>();
        pour->shishi_obj = first;
        pour->shishi_obj2 = second;
        pour->new_Scene = controllerObject;
        frames(1);

        pressAt({0, 0, 0});
        frames(60);  // 0.3 s, then one every 0.05 s
        release();
        const int pouredBeforeLift = pour->count;
        // Fifteen pours take 0.3 + 14 * 0.05 = 1 s, the length of 60 frames at 60 per second. The
        // margin of one allows for where the frames fall.
        EXPECT_NEAR(pouredBeforeLift, 15, 1);
        frames(60);
        EXPECT_EQ(pour->count, pouredBeforeLift) << "lifting the finger stops the pour";

        // The second hold continues the count instead of starting over: about 135 pours remain,
        // roughly 7 s, and 600 frames are more than enough.
        pressAt({0, 0, 0});
        frames(600);
        EXPECT_EQ(shaker->getComponent<drag_shishi>(), nullptr) << "done after 150";
        EXPECT_EQ(recorder->calls, std::vector<std::string>{"move_came2"});
        EXPECT_EQ(childrenTagged(bowl, "first") + childrenTagged(bowl, "second"), 150);
        EXPECT_EQ(childrenTagged(bowl, "second"), c.fromSecondTemplate);
        EXPECT_EQ(inside->transform().childCount(), 10) << "one shown sparkle goes per pour";
        // The 150th sparkle. It has gained a Rigidbody, which neither template was given.
        Transform* last = bowl->transform().child(149);
        ASSERT_NE(last, nullptr);
        EXPECT_NE(last->gameObject().getComponent<Rigidbody>(), nullptr);
        const auto* renderer = last->gameObject().getComponent<MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial() == blue, c.fromSecondTemplate > 0)
            << "galaxy sparkles take the chosen colour";
        release();
        TearDown();
    }
}

TEST_F(PouringToolsTest, DraggingTheSlimeCountsMovingFramesIntoColourStages) {
    auto* recorder = empty("newscene")->addComponent<CallRecorder>();
    GameObject* slime = box("slime", {0, 0, 0});
    // Where the slime is put back on release.
    slime->addComponent<slime_drag>()->old_pos = {0, 0, 0};
    frames(1);
    pressAt({0, 0, 0});
    // Reset after the press, because the press frame may itself have counted.
    new_scene::count_it = 0;  // from here on, only moving frames count
    // Starts at 1 so that every step really moves. Each moving frame adds 5, so 19 of them give
    // 95.
    for (int i = 1; i <= 19; ++i)
        moveTo({0.05f * i, 0, 0});
    frames(5);  // still frames count nothing
    EXPECT_EQ(new_scene::count_it.get(), 95);
    EXPECT_EQ(new_scene::count_color.get(), 0);
    // The twentieth moving frame reaches 100, which opens the first colour stage and sends
    // change_color once.
    moveTo({0, 0.5f, 0});
    EXPECT_EQ(new_scene::count_it.get(), 100);
    EXPECT_EQ(new_scene::count_color.get(), 1);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"change_color"});
    release();
    EXPECT_EQ(slime->transform().localPosition(), (Vec3{0, 0, 0})) << "back at old_pos";

    // At stage 5 a moving frame adds nothing, so the count stays at the 100 left from before.
    new_scene::count_color = 5;
    pressAt({0, 0, 0});
    moveTo({0.5f, 0, 0});
    EXPECT_EQ(new_scene::count_it.get(), 100) << "no count past the fifth stage";
}

TEST_F(PouringToolsTest, SprinklesWaitForToppingsAndSprayOnATapOnA2DCollider) {
    GameObject* plate = empty("plate", {0, 0, 0});
    plate->addComponent<BoxCollider2D>();
    GameObject* sprinkleTemplate = empty("sprinkle", {5, 5, 0});
    // An inactive template; the copies are expected to be active.
    sprinkleTemplate->setActive(false);
    GameObject* parent = empty("sprinkles");
    auto* spray = empty("spray")->addComponent<SpraySprinkles>();
    spray->sprinkle = sprinkleTemplate;
    spray->sprinklesParent = parent;
    spray->TagName = "sprinkle";
    spray->maxPInsAtOnce = 4;
    frames(1);

    pressAt({0, 0, 0});
    release();
    EXPECT_EQ(parent->transform().childCount(), 0) << "idle while toppings are off";

    // This switch lives in the shared GameManager instance and not in the scene, so the test turns
    // it off again at the end.
    GameManager::Instance().TopingActive = true;
    pressAt({3, 3, 0});
    release();
    EXPECT_EQ(parent->transform().childCount(), 0) << "a tap beside the collider sprays nothing";
    pressAt({0, 0, 0});
    release();
    // Enough frames for all four sprinkles to appear and for the spray to accept taps again.
    frames(70);
    ASSERT_EQ(parent->transform().childCount(), 4);
    for (Transform* child : parent->transform().children()) {
        EXPECT_TRUE(child->gameObject().compareTag("sprinkle"));
        EXPECT_TRUE(child->gameObject().activeSelf());
        // Position and size vary within a range, so only the limits are checked; the scale allows
        // for float rounding.
        EXPECT_LE(std::abs(child->position().x), 1.3f);
        EXPECT_GE(child->localScale().x, 0.3f - 1e-5f);
        EXPECT_LE(child->localScale().x, 0.5f + 1e-5f);
    }
    EXPECT_TRUE(spray->clickable);

    // With nothing to spray, the tap still clears `clickable`.
    spray->maxPInsAtOnce = 0;
    pressAt({0, 0, 0});
    release();
    EXPECT_FALSE(spray->clickable) << "an empty spray never re-arms";
    GameManager::Instance().TopingActive = false;
}

TEST_F(PouringToolsTest, HeldOverTheBallsTheTwelfthPushEndsTheStepOnce) {
    GameObject* bowl = empty("bowl", {0, -5, 0});
    makeSoundObject("diamond_s");
    GameObject* controllerObject = empty("newscene_activty2");
    auto* controller = controllerObject->addComponent<new_scene>();
    GameObject* hint = empty("ind4");
    controller->ind4 = hint;
    auto* recorder = controllerObject->addComponent<CallRecorder>();
    // Thirteen balls half a unit apart, from x -3 to 3. The press touches the first and each move
    // below touches one more.
    for (int i = 0; i < 13; ++i)
        piece("ball" + std::to_string(i), {-3 + 0.5f * i, 0, 0}, "balls");
    auto* box = empty("balls_container")->addComponent<hit_ball>();
    frames(1);
    pressAt({-3, 0, 0});
    for (int i = 1; i < 13; ++i) {
        moveTo({-3 + 0.5f * i, 0, 0});
        // At i = 11 the finger reaches the twelfth ball, and the call must appear in that very
        // frame, neither earlier nor later.
        EXPECT_EQ(recorder->calls.empty(), i < 11) << "after ball " << i + 1;
    }
    release();
    // The twelfth push makes 12, ending the step adds one more, and the thirteenth ball makes 14.
    // That extra one keeps the count from standing at 12 again.
    EXPECT_EQ(box->count, 14) << "the end moved the count past 12 to 13";
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"move_came2"});
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(childrenTagged(bowl, "newballs"), 13) << "the thirteenth is pushed too";
    EXPECT_FALSE(obj("ball12")->getComponent<Rigidbody>()->isKinematic);
}

TEST_F(PouringToolsTest, ATappedBallBurstsOnceIntoADrop) {
    GameObject* drops = empty("balls_pe", {0, -2, 0});
    makeSoundObject("balon_s");
    auto glitter = std::make_shared<Material>();
    GameObject* ball = piece("ball", {0, 0, 0}, "balls");
    // The drop must take over this material from the ball that burst.
    ball->addComponent<SkinnedMeshRenderer>()->setSharedMaterial(glitter);
    GameObject* burst = empty("burst");
    burst->addComponent<MeshRenderer>();
    burst->setActive(false);
    GameObject* drop = empty("drop");
    drop->addComponent<MeshRenderer>();
    drop->setActive(false);
    auto* taps = empty("uni_balls")->addComponent<hitBalls>();
    taps->hitpart = burst;
    taps->drop = drop;
    frames(1);
    pressAt({0, 0, 0});
    // Switched off in the press frame, so a finger held down can't hit the same ball again while
    // it shrinks.
    EXPECT_FALSE(ball->getComponent<Collider>()->enabled());
    frames(40);
    release();
    EXPECT_EQ(obj("ball"), nullptr) << "the ball is gone after its shrink";
    ASSERT_EQ(drops->transform().childCount(), 1) << "one drop, however long the hold";
    Transform* shed = drops->transform().child(0);
    EXPECT_EQ(shed->gameObject().getComponent<MeshRenderer>()->sharedMaterial(), glitter);
    // An offset from the "balls_pe" parent, not a world position.
    EXPECT_NEAR(shed->localPosition().x, 0.55f, 1e-4f);
    EXPECT_NEAR(shed->localPosition().y, 1.32f, 1e-4f);
}

TEST_F(PouringToolsTest, TheLipstickTurnsOnceOnThePressThatStartsItsDrag) {
    GameObject* lipstick = box("lipstick", {0, 0, 0});
    auto* turn = lipstick->addComponent<drag_lipstick>();
    turn->angle = 30;
    // Works once: the press uses it up. If each of the five moves turned the lipstick again, it
    // would end far beyond 30 degrees.
    turn->rotate_it = true;
    frames(1);
    pressAt({0, 0, 0});
    for (int i = 0; i < 5; ++i)
        moveTo({0.1f * i, 0, 0});
    release();
    EXPECT_FALSE(turn->rotate_it);
    EXPECT_GT(std::abs(dot(lipstick->transform().rotation(), Quat::angleAxis(30, Vec3::up()))),
              0.9999f);
}

TEST_F(PouringToolsTest, SetMatGivesEachChildThatDrawsTheMaterial) {
    auto pearl = std::make_shared<Material>();
    GameObject* group = empty("group");
    // The group stays inactive while it is filled, so SetMat first runs when its children are
    // already there.
    group->setActive(false);
    for (const char* name : {"a", "b"}) {
        GameObject* child = empty(name);
        child->addComponent<MeshRenderer>();
        child->transform().setParent(&group->transform());
    }
    // A child without a renderer, which SetMat has to pass over.
    empty("plain")->transform().setParent(&group->transform());
    group->addComponent<SetMat>()->mat = pearl;
    group->setActive(true);
    frames(1);
    EXPECT_EQ(obj("a")->getComponent<MeshRenderer>()->sharedMaterial(), pearl);
    EXPECT_EQ(obj("b")->getComponent<MeshRenderer>()->sharedMaterial(), pearl);
}

// The shaker and the chopper run on timed calls; they finish the same at
// every frame step.
class TimedToolsAtStep : public PouringToolsTest, public ::testing::WithParamInterface<float> {
protected:
    // Replaces the fixture's usual frame length with the suite's parameter.
    float frameStep() const override { return GetParam(); }
    // Rounds up so that the wait is never cut short by a part of a frame.
    int framesFor(float seconds) const { return static_cast<int>(std::ceil(seconds / GetParam())); }
};

TEST_P(TimedToolsAtStep, TheShakerStillPoursExactly150AndEndsOnce) {
    GameObject* bowl = empty("bowl", {0, -5, 0});
    auto* recorder = empty("newscene_activty2")->addComponent<CallRecorder>();
    GameObject* inside = empty("shishi", {0, 3, 0});
    // Exactly as many as are poured, so the shaker must end up empty.
    for (int i = 0; i < 150; ++i)
        empty("shown")->transform().setParent(&inside->transform());
    GameObject* sparkle = empty("sparkle", {0, 20, 0});
    sparkle->setActive(false);
    GameObject* shaker = box("items2", {0, 0, 0});
    // Neither new_Scene nor a second template is set, yet the end of the step must still reach the
    // controller, which here can be known only by its name.
    shaker->addComponent<drag_shishi>()->shishi_obj = sparkle;
    frames(1);
    pressAt({0, 0, 0});
    // The first delay, 150 intervals and half a second to spare make 8.3 s, about 249 frames at
    // 1/30 and 996 at 1/120.
    frames(framesFor(0.3f + 150 * 0.05f + 0.5f));
    release();
    EXPECT_EQ(bowl->transform().childCount(), 150);
    EXPECT_EQ(inside->transform().childCount(), 0);
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"move_came2"});
}

// At 1/30 s a frame is not a whole fraction of the 0.05 s interval, so pours fall unevenly across
// frames; the total must still be exactly 150.
INSTANTIATE_TEST_SUITE_P(Steps, TimedToolsAtStep,
                         ::testing::Values(1.0f / 30, 1.0f / 60, 1.0f / 120));

}  // namespace
}  // namespace sl::test
