// The cutting tools: the blade slid open one way and the cutter it sets
// up, the cutter's plane, the knife snapping into its holder, the cut
// drags whose weight follows the distance and whose sound follows the
// movement, the aloe chopper, and the gloss applicator's press beside them.
#include "game/activities/cosmetic/new_scene.h"
#include "game/tools/CutDrag.h"
#include "game/tools/ObjectLimitRoller.h"
#include "game/tools/aloverScript.h"
#include "game/tools/drag_cutter.h"
#include "game/tools/drag_cutter2.h"
#include "game/tools/drag_knife.h"
#include "game/tools/knife_col.h"
#include "platform/visual/renderers.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// The tests build each scene from named objects, put the tool script on one, then press, drag and
// release with a simulated finger and read back transforms, components and recorded calls. Several
// tools choose their behaviour from the object's own name or the controller's, so the names used
// here are inputs and not labels. Tests that loop over cases call SetUp and TearDown around each
// case, inside the pair the test framework already runs, so that every case starts on a fresh
// stage. Within one case the drags build on each other and their order matters.
class CuttingToolsTest : public ToolStageTest {
protected:
    // A camera-facing drag of `from` world point to `to`, in `steps` frames.
    void dragFrom(Vec3 from, Vec3 to, int steps) {
        // The finger stays down when this returns, so checks can look at the held state and the
        // caller must call release(). The last step lands on `to`: from x 0 to x 4 in 4 steps the
        // finger passes 1, 2, 3 and 4.
        pressAt(from);
        for (int i = 1; i <= steps; ++i)
            moveTo(from + (to - from) * (float(i) / steps));
    }
};

// One scene variant: the controller present, and the cutter pose and hint state expected once the
// blade is open.
struct BladeCase {
    const char* scene;
    const char* controller;  // "" for none
    // Euler angles in degrees. Only the galaxy row differs, in x.
    Vec3 cutterAngles;
    bool hidesIndCutter;
};

TEST_F(CuttingToolsTest, TheBladeSlidesOnItsLineAndOnceOpenSetsUpTheCutterPerScene) {
    const BladeCase cases[] = {
        {"activity2", "newscene_activty2", {-1.867f, 91.636f, -0.308f}, true},
        {"galaxy", "krembleSlimeGlaxy", {3, 91.636f, -0.308f}, true},
        {"classic", "newscene", {-1.867f, 91.636f, -0.308f}, false},
    };
    for (const BladeCase& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        // All three cases use the same new_scene component. Only the object's name differs, so the
        // different outcomes come from that name.
        auto* controller = empty(c.controller)->addComponent<new_scene>();
        GameObject* hint = empty("indCutter");
        controller->indCutter = hint;
        GameObject* cutter = box("cutter", {0, -3, 0});
        // Starts disabled, so the later check proves that opening the blade switched it on.
        cutter->getComponent<BoxCollider>()->setEnabled(false);
        GameObject* blade = box("blade1", {0, 0, 0});
        blade->addComponent<drag_cutter>();
        frames(1);

        // The finger also rises to y 2, but only x follows it; y and z stay on the blade's fixed
        // line.
        dragFrom({0, 0, 0}, {4, 2, 0}, 4);
        EXPECT_NEAR(blade->transform().localPosition().y, drag_cutter::kBladeY, 1e-6f);
        EXPECT_NEAR(blade->transform().localPosition().z, drag_cutter::kBladeZ, 1e-6f);
        EXPECT_NEAR(blade->transform().localPosition().x, 4, 1e-3f);
        release();
        EXPECT_NEAR(blade->transform().localPosition().x, 4, 1e-3f) << "a release never closes it";

        // Dragging to x -9 overshoots the closed end, so x stops at kBladeClosedX. That this drag
        // moves the blade at all shows that x 4 was not far enough to count as open. Closing it
        // keeps the script and leaves the hint on.
        dragFrom({4, drag_cutter::kBladeY, 0}, {-9, 0, 0}, 3);
        EXPECT_NEAR(blade->transform().localPosition().x, drag_cutter::kBladeClosedX, 1e-4f);
        release();
        EXPECT_NE(blade->getComponent<drag_cutter>(), nullptr);
        EXPECT_TRUE(hint->activeSelf());

        // Pulled towards x 10, the blade passes its opening point. The script then removes itself,
        // so no later drag can close the blade.
        dragFrom({drag_cutter::kBladeClosedX, drag_cutter::kBladeY, 0}, {10, 0, 0}, 5);
        release();
        EXPECT_EQ(blade->getComponent<drag_cutter>(), nullptr) << "open for good";
        EXPECT_TRUE(blade->getComponent<BoxCollider>()->isTrigger);
        EXPECT_TRUE(cutter->getComponent<BoxCollider>()->enabled());
        // The cutter's pose is read only after 30 frames, which leaves time for it to arrive.
        frames(30);
        // A quaternion and its negative are the same rotation, hence the absolute value. A dot
        // above 0.9999 means the two differ by less than about 1.6 degrees.
        EXPECT_GT(std::abs(dot(cutter->transform().localRotation(), Quat::euler(c.cutterAngles))),
                  0.9999f);
        EXPECT_EQ(cutter->transform().localPosition(), (Vec3{0.97f, 2.07f, -2.43f}));
        // Two negative factors equal a half turn about z, so the mesh is not mirrored. Dropping
        // just one of the signs would turn it inside out.
        EXPECT_EQ(cutter->transform().localScale(),
                  (Vec3{-0.09033988f, -0.09033988f, 0.09033988f}));
        EXPECT_EQ(hint->activeSelf(), !c.hidesIndCutter);
        TearDown();
    }
}

TEST_F(CuttingToolsTest, ATubeGoesBackWhereItStartedAndADraggedCutterStaysInItsPlane) {
    // This is the blade's script on an object with another name: on release it returns to its
    // starting point instead of staying where it was dragged.
    GameObject* tube = box("tube beauty", {-3, 0, 0});
    tube->addComponent<drag_cutter>();
    GameObject* cutter = box("cutter", {0.97f, 3, -3});
    cutter->addComponent<drag_cutter2>();
    frames(1);
    dragFrom({-3, 0, 0}, {-2, 1, 0}, 2);
    release();
    EXPECT_EQ(tube->transform().localPosition(), (Vec3{-3, 0, 0}));

    // The finger moves at the cutter's own depth; the first drag also pulls
    // it into its z range.
    struct Case {
        // `to` is where the finger ends and `expected` is where the cutter does. They differ
        // wherever a limit holds the cutter back.
        Vec3 to, expected;
    };
    const Case cases[] = {
        {{0.97f, 3.5f, -3}, {0.97f, 3.5f, -2.43f}},
        {{3, 6, -2.43f}, {0.97f, 4.85f, -2.43f}},
        {{0.97f, 1, -2.43f}, {0.97f, 2.07f, -2.43f}},
    };
    // Each case starts where the last one left the cutter. y goes from 3 to 3.5 freely, then a
    // pull to 6 stops at 4.85, then a pull to 1 stops at 2.07. x never leaves 0.97, even when the
    // finger goes to 3.
    for (const Case& c : cases) {
        const Vec3 from = cutter->transform().position();
        dragFrom(from, c.to, 2);
        release();
        const Vec3 p = cutter->transform().localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        // y is the coordinate that follows the finger, so it gets a wider tolerance than the two
        // fixed ones.
        EXPECT_NEAR(p.y, c.expected.y, 2e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    }
}

TEST_F(CuttingToolsTest, TheKnifeSnapsAtItsHolderWhoseTriggerKeepsIt) {
    GameObject* knife = box("knife", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    knife->addComponent<drag_knife>();
    auto* body = knife->addComponent<Rigidbody>();
    // Kinematic, so gravity does not pull the knife away during the drag.
    body->isKinematic = true;
    // The holder is far from the drag line, which runs along y 0 and z 0. The finger alone can't
    // bring the knife to it; the knife has to jump there once x passes 2.523142.
    GameObject* holder = box("holder", {-5.315032f, 9.8f, 8.95f}, {0.5f, 0.5f, 0.5f});
    holder->getComponent<BoxCollider>()->isTrigger = true;
    holder->addComponent<knife_col>();
    frames(1);
    dragFrom({0, 0, 0}, {1.5f, 0, 0}, 2);
    EXPECT_NEAR(knife->transform().localPosition().x, 1.5f, 1e-3f) << "below 2.523142: free";
    moveTo({3, 0, 0});
    // Gives physics time to report the contact with the holder's trigger, which then removes the
    // drag script and sets the final pose.
    frames(2);
    EXPECT_EQ(knife->getComponent<drag_knife>(), nullptr) << "the holder took the knife";
    EXPECT_EQ(knife->transform().localPosition(), (Vec3{1.62f, 2.6f, 0.58f}));
    EXPECT_GT(std::abs(dot(knife->transform().localRotation(), Quat::euler({8.328f, 76.16f, 4.447f}))),
              0.9999f);
}

// Lets one test run both cutting tools: `add` attaches the tool and returns it as its CutDrag
// base, and `weight` reads that tool's own static blendVal.
struct CutCase {
    const char* tool;
    // The blend weight at which the cut is done. The test also uses it to tell the knife (85) from
    // the peel (55).
    float finishAt;
    std::function<CutDrag*(GameObject*)> add;
    std::function<float()> weight;
};

TEST_F(CuttingToolsTest, ACutDragsWeightFollowsTheStraightDistanceAndFinishesOnce) {
    const CutCase cases[] = {
        {"drag_knife2", 85, [](GameObject* o) { return o->addComponent<drag_knife2>(); },
         [] { return drag_knife2::blendVal.get(); }},
        {"drag_alovera", 55, [](GameObject* o) { return o->addComponent<drag_alovera>(); },
         [] { return drag_alovera::blendVal.get(); }},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.tool);
        SetUp();
        AudioSource* cutSound = makeSoundObject("cutS");
        GameObject* leaf = &skinned("leaf", 1)->gameObject();
        GameObject* hint = empty("ind4");
        // The hint starts in the opposite state to the one expected at the end: off for the knife,
        // on for the peel.
        hint->setActive(c.finishAt == 55);
        GameObject* tool = box("knife2", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        auto* clamp = tool->addComponent<ObjectLimitRoller>();
        // The roller's default upper limit for x is 1, which would hold the tool short of its
        // finishing distance. The wide box keeps the clamp out of the way.
        clamp->minX = clamp->minY = -100;
        clamp->maxX = clamp->maxY = 100;
        CutDrag* cut = c.add(tool);
        cut->base1 = leaf;
        cut->ind4 = hint;
        frames(1);

        dragFrom({0, 0, 0}, {1, 0, 0}, 2);
        // The weight is 30 per unit of distance from where the drag began, so one unit gives 30.
        EXPECT_NEAR(c.weight(), 30, 0.05f);
        EXPECT_NEAR(leaf->getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(0), 30, 0.05f);
        EXPECT_TRUE(cutSound->isPlaying()) << "moving";
        frames(1);
        EXPECT_FALSE(cutSound->isPlaying()) << "a still frame is silent";
        moveTo({1, 1, 0});
        // From the start to (1, 1) is 1.414 units, about 42.4. Adding up the path of 2 units would
        // give 60.
        EXPECT_NEAR(c.weight(), 30 * std::sqrt(2.0f), 0.1f) << "straight distance, not the path";
        EXPECT_TRUE(cutSound->isPlaying());
        moveTo({0.5f, 0, 0});
        EXPECT_NEAR(c.weight(), 15, 0.05f) << "dragging back lowers it";
        // The flag reads the other way round from its name: true while the cut is running, false
        // once it is finished.
        EXPECT_TRUE(cut->stopIt);

        // A tenth of a unit past the end: 85 / 30 + 0.1 = 2.93 units, or weight 88, for the knife,
        // and 1.93 units, or 58, for the peel.
        moveTo({c.finishAt / 30 + 0.1f, 0, 0});
        EXPECT_FALSE(cut->stopIt) << "finished";
        // The finished tool stays in the scene but can't be picked up again: its script and clamp
        // are disabled and its collider is removed. The sound stops too, although the finger moved
        // in this very frame.
        EXPECT_FALSE(cut->enabled());
        EXPECT_EQ(tool->getComponent<BoxCollider>(), nullptr);
        EXPECT_FALSE(tool->getComponent<ObjectLimitRoller>()->enabled());
        EXPECT_FALSE(cutSound->isPlaying());
        EXPECT_EQ(hint->activeSelf(), c.finishAt == 85) << "the knife shows ind4, the peel hides it";
        release();
        TearDown();
    }
}

TEST_F(CuttingToolsTest, TheChopperCutsFivePiecesOnlyWhileArmedThenEndsTheStep) {
    makeSoundObject("cutS");
    GameObject* knife = empty("knife3");
    GameObject* pieces = empty("objP");
    GameObject* button = empty("knifeBtn");
    GameObject* leaf = empty("aloveraBase");
    GameObject* controllerObject = empty("newscene_activty2");
    auto* recorder = controllerObject->addComponent<CallRecorder>();
    // The pieces are named jel1 to jel5 and start with the collider off and the body kinematic, so
    // the checks after each chop show what that chop changed.
    for (int i = 1; i <= 5; ++i) {
        GameObject* jel = empty("jel" + std::to_string(i), {float(i), 0, 0});
        auto* mesh = jel->addComponent<MeshCollider>();
        mesh->setEnabled(false);
        jel->addComponent<Rigidbody>()->isKinematic = true;
    }
    auto* chopper = empty("chopper")->addComponent<aloverScript>();
    chopper->knife3 = knife;
    chopper->objP = pieces;
    chopper->knifeBtn = button;
    chopper->aloveraBase = leaf;
    // The knife's shift per chop; five chops of 0.1 make the 0.5 checked at the end.
    chopper->knifeVal = 0.1f;
    chopper->newScene = controllerObject;
    frames(1);

    auto chop = [&] {
        // Nothing has been placed at this point: a chop answers to the press itself, not to an
        // object under the finger.
        pressAt({0, 3, 0});
        release();
        // Lets one chop run its course before the next press.
        frames(30);
    };
    chop();
    EXPECT_EQ(chopper->objVal, 0) << "an unarmed press does nothing";
    // Arming once is enough for all five chops; the loop never calls cutIt() again.
    chopper->cutIt();
    for (int i = 1; i <= 5; ++i) {
        chop();
        EXPECT_EQ(chopper->objVal, i);
        GameObject* jel = obj("jel" + std::to_string(i));
        // Stops the test here if the piece is missing, since the next lines dereference it.
        ASSERT_NE(jel, nullptr);
        EXPECT_EQ(jel->transform().parent(), &pieces->transform());
        EXPECT_TRUE(jel->getComponent<MeshCollider>()->enabled());
        EXPECT_FALSE(jel->getComponent<Rigidbody>()->isKinematic);
    }
    EXPECT_NEAR(knife->transform().localPosition().y, 0.5f, 1e-4f) << "one step per chop";
    EXPECT_FALSE(button->activeSelf());
    // The whole list is compared, so a second call or an extra message would fail as well.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"move_came2"});
    EXPECT_FALSE(chopper->cutalovera);
    chopper->cutIt();
    EXPECT_FALSE(chopper->cutalovera) << "no sixth chop";
}

TEST_F(CuttingToolsTest, TheGlossBrushShowsOnlyWithTheClassicController) {
    struct Case {
        const char* controller;
        bool shows;
    };
    const Case cases[] = {{"newscene", true}, {"krembleSlimeGlaxy", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        SetUp();
        GameObject* brush = empty("paintclr");
        brush->setActive(false);
        // With an empty name there is no controller at all, and the brush is not assigned to
        // anything.
        if (std::string(c.controller) != "")
            empty(c.controller)->addComponent<new_scene>()->paintclr = brush;
        GameObject* applicator = box("cap_gloss1", {0, 0, 0});
        // The knife's script again, but the object's name makes it act as the gloss applicator.
        applicator->addComponent<drag_knife>();
        frames(1);
        pressAt({0, 0, 0});
        moveTo({0.5f, 0.5f, 0});
        // The galaxy case has the brush assigned just as the classic one does and still keeps it
        // hidden, so the controller's name decides.
        EXPECT_EQ(brush->activeSelf(), c.shows);
        release();
        EXPECT_FALSE(brush->activeSelf());
        // The rest position is a fixed point, not the origin where this applicator was placed.
        EXPECT_EQ(applicator->transform().localPosition(),
                  (Vec3{1.452014f, 2.5f, 0.0117696f}))
            << "the lifted applicator goes back to rest";
        // A missing controller must not be logged as an error either.
        for (const auto& entry : log::entries())
            EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
        TearDown();
    }
}

}  // namespace
}  // namespace sl::test
