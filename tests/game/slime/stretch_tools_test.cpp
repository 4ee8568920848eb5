// The stretch tools: the body's squash per dragged frame, the stretch
// sound following the finger's movement, the strand's look-at limits, and
// the press and release of both strand scripts.
#include <cmath>

#include "game/audio/ActivitySoundManagers.h"
#include "game/slime/LookAtMouseSlime.h"
#include "game/slime/RayCastingSlime.h"
#include "game/slime/drag_new.h"
#include "game/slime/DetermineIsMouseMoving.h"
#include "platform/tween/tween.h"
#include "tests/game/slime/slime_test_support.h"

namespace sl::test {
namespace {

// Fixture for the drag scripts and both strand scripts. The squash and strand-follow tests call
// buildDrag first, since bodyScale and the pointers below are null until then. The other three
// build their own scenes and leave these members unused.
class StretchToolsTest : public SlimeStageTest {
protected:
    // The drag set-up: the body to squash, the strand, the drag and the
    // movement flag, and the stretch sound manager.
    void buildDrag() {
        // No field of the drag is given this object: the squash checks count on the drag reaching
        // it by itself.
        body = createObject("Heavy Mesh Slime");
        strand = createObject("strand");
        strand->transform().setPosition({0, -1, 0});
        GameObject* tools = createObject("tools");
        moving = tools->addComponent<DetermineIsMouseMoving>();
        // In pixels per frame: the sound test moves by 1 to stay within it and by 40 to exceed it.
        moving->threshold = 2;
        drag = tools->addComponent<drag_new>();
        GameObject* soundObject = createObject("sounds");
        effects = soundObject->addComponent<AudioSource>();
        effects->setPlayOnAwake(false);
        auto* manager = soundObject->addComponent<SlimeStrechActivitySoundManager>();
        manager->efxSource = effects;
        ToneRecipe tone;
        tone.length = 2;
        manager->slimeStrech = synthesizeClip("stretch", tone);
        // Runs a frame with the whole set-up in place before the pointer goes down.
        frames(1);
        pointer = screenOf({0, -1, 0});
        device().mouseMove(pointer);
        device().mouseDown(0);
        // The press gets a frame of its own, so the button is already down when Alternate hands
        // over the strand.
        frames(1);
        drag->Alternate(strand);
    }
    // Moves by dy pixels and runs exactly one frame, so dy is the movement that frame sees. A dy
    // of 0 still runs a frame, which is how a finger held still is made.
    void movePointerBy(float dy) {
        pointer.y += dy;
        device().mouseMove(pointer);
        frames(1);
    }
    // Reads x alone; the squash test checks separately that y equals it.
    float bodyScale() const { return body->transform().localScale().x; }

    GameObject* body = nullptr;
    GameObject* strand = nullptr;
    DetermineIsMouseMoving* moving = nullptr;
    drag_new* drag = nullptr;
    AudioSource* effects = nullptr;
    Vec2 pointer;
};

// Mirrors the squash in a local float and compares after each frame. The direction of the movement
// decides the step, never its length: a still frame changes nothing.
TEST_F(StretchToolsTest, BodySquashesOneStepPerRisingFrameBetweenFloorAndOne) {
    buildDrag();
    // The expected scale frame by frame, with the same float steps.
    float expected = 1;
    // One pointer movement in pixels, repeated for a number of frames.
    struct Move {
        float dy;
        int frames;
    };
    // 1 pixel and 200 pixels both cost one step, so after the first three entries the scale is 1
    // minus four steps. The 120 rising frames then run into the floor and the 120 falling ones
    // into the ceiling. The pointer goes past the 1280-pixel top of the screen on the way, and the
    // steps must go on there too.
    const Move moves[] = {{1, 3}, {200, 1}, {0, 2}, {15, 120}, {-5, 40}, {-1, 80}, {3, 1}};
    for (const Move& m : moves) {
        for (int i = 0; i < m.frames; ++i) {
            movePointerBy(m.dy);
            // The limit is tested before the step, so the last step may pass the floor, or 1 on
            // the way back, by less than one step. Clamping here would break the match.
            if (m.dy > 0 && expected > drag_new::kSquashFloor)
                expected -= drag_new::kSquashStep;
            else if (m.dy < 0 && expected < 1)
                expected += drag_new::kSquashStep;
            // Repeating the same additions keeps the rounding equal; computing 1 - n * step would
            // drift away from the body's value.
            ASSERT_FLOAT_EQ(bodyScale(), expected) << "move " << m.dy << " frame " << i;
            EXPECT_EQ(body->transform().localScale().y, bodyScale());
        }
    }
    // The floor is the first value at or under 0.7 and the ceiling the first
    // at or over 1: both were reached on the way.
    EXPECT_GE(bodyScale(), 1.0f - drag_new::kSquashStep);

    // Released: back to 1 in 0.25 s.
    movePointerBy(30);
    // Two more rising frames put the scale clearly below 1, so the release has something to tween
    // back.
    movePointerBy(30);
    EXPECT_LT(bodyScale(), 1.0f);
    device().mouseUp(0);
    // 8 frames at 1/60 s are 0.13 s, about half of the 0.25 s tween; the 10 after them make 0.3 s,
    // past its end.
    frames(8);
    EXPECT_LT(bodyScale(), 1.0f) << "still tweening";
    frames(10);
    EXPECT_NEAR(bodyScale(), 1.0f, 1e-5f);
    EXPECT_FALSE(drag->isMouseDrag);
}

// Two signals are kept apart here: the moving flag needs more than the threshold, while a rise of
// a single pixel is enough to play the sound.
TEST_F(StretchToolsTest, StrandFollowsTheFingerUpAndStretchSoundFollowsItsMovement) {
    buildDrag();
    const float startY = strand->transform().position().y;
    movePointerBy(40);
    EXPECT_GT(strand->transform().position().y, startY);
    EXPECT_EQ(strand->transform().position().x, 0.0f);
    EXPECT_TRUE(effects->isPlaying()) << "rising finger plays the stretch";
    EXPECT_TRUE(DetermineIsMouseMoving::MouseIsMoving());
    movePointerBy(0);  // held still (within the 2-pixel threshold)
    EXPECT_FALSE(DetermineIsMouseMoving::MouseIsMoving());
    EXPECT_FALSE(effects->isPlaying()) << "a still finger stops it";
    movePointerBy(1);  // still within the threshold, but rising: stopped, then played again
    EXPECT_FALSE(DetermineIsMouseMoving::MouseIsMoving());
    EXPECT_TRUE(effects->isPlaying());
    // Stopped by hand, so that a sound heard after the next move could only have been started by
    // that move.
    effects->stop();
    movePointerBy(-40);
    EXPECT_FALSE(effects->isPlaying()) << "coming down starts no sound";
}

TEST_F(StretchToolsTest, LookAtTurnsTheStrandOnlyWithinThirtyDegrees) {
    GameObject* stretchObject = createObject("stretcher");
    auto* stretch = stretchObject->addComponent<RayCastingSlimeDis>();
    GameObject* strandObject = createObject("strand");
    strandObject->addComponent<LookAtMouseSlime>();
    frames(1);
    // Set directly instead of through a press: the look-at turns the strand only while this is
    // true.
    stretch->isStretching = true;
    const Vec2 centre = screenOf({0, 0, 0});
    struct Case {
        float degrees;
        bool turned;
    };
    // The limit itself is outside: 29 degrees turns the strand and 30 does not, on either side.
    const Case cases[] = {{0, true},   {29, true},   {-29, true},
                          {30, false}, {-30, false}, {45, false}};
    for (const Case& c : cases) {
        // Each case starts from 10 degrees, an angle no case asks for, so a strand left alone
        // (still 10) differs from one turned to 0.
        strandObject->transform().setRotation(Quat::angleAxis(10, Vec3::forward()));
        float a = c.degrees * kDegToRad;
        // Positive angles put the finger to the left of straight up.
        device().mouseMove({centre.x - 100 * std::sin(a), centre.y + 100 * std::cos(a)});
        frames(1);
        // For 29 degrees the finger is 48 pixels left of and 87 above the centre, and the strand
        // must read 29; for 45 it must still read 10.
        float expected = c.turned ? c.degrees : 10;
        float got = angleBetween(strandObject->transform().rotation(),
                                 Quat::angleAxis(expected, Vec3::forward()));
        EXPECT_NEAR(got, 0.0f, 0.05f) << c.degrees;
    }
    // Not stretching: never turned.
    stretch->isStretching = false;
    strandObject->transform().setRotation(Quat::identity());
    // 10 across and 100 up is about 6 degrees, well inside the limit, so only isStretching can
    // hold the strand back.
    device().mouseMove({centre.x - 10, centre.y + 100});
    frames(1);
    EXPECT_NEAR(angleBetween(strandObject->transform().rotation(), Quat::identity()), 0, 1e-3f);
}

TEST_F(StretchToolsTest, PullingAStrandShowsItRaisesItAndShrinksItAwayOnRelease) {
    GameObject* slimeObject = createObject("slime");
    auto* collider = slimeObject->addComponent<MeshCollider>();
    auto mesh = squareMesh(3, 4);
    collider->setMesh(mesh->vertices, mesh->triangles);
    GameObject* strandParent = createObject("strands");
    strandParent->transform().setPosition({0, 10, 0});
    GameObject* strandObject = createObject("strand");
    strandObject->transform().setParent(&strandParent->transform(), false);
    // With the parent at y = 10 this is -2.4 in the world; the raise and the rest place below are
    // checked in local y.
    strandObject->transform().setLocalPosition({0, -12.4f, 0});
    strandObject->setActive(false);
    GameObject* anchor = createObject("anchor");
    auto* tool = createObject("tool")->addComponent<RayCastingSlime>();
    tool->strecth = strandObject;
    tool->initPoint = anchor;
    frames(1);

    // The 3 × 3 square spans -2 to 2, so this point is on the slime and off its centre, which
    // shows that the anchor moves to the press.
    Vec2 p = screenOf({0.5f, 0.5f, 0});
    device().mouseMove(p);
    device().mouseDown(0);
    frames(1);
    EXPECT_TRUE(strandObject->activeSelf());
    EXPECT_TRUE(tool->isStretching);
    EXPECT_NEAR(anchor->transform().position().x, 0.5f, 1e-4f);
    for (int i = 1; i <= 3; ++i) {
        device().mouseMove({p.x, p.y + 10.0f * i});
        frames(1);
    }
    // Three rising frames of 10 pixels each lift the strand by 0.3 in all.
    EXPECT_NEAR(strandObject->transform().localPosition().y, -12.4f + 0.3f, 1e-4f);

    device().mouseUp(0);
    frames(5);
    EXPECT_LT(strandObject->transform().localScale().y, 1.0f);
    // A new press during the shrink cancels it: the strand stays out.
    device().mouseDown(0);
    // Longer than the 20 frames that are enough to hide the strand after the last release, so a
    // shrink still running would show here.
    frames(30);
    EXPECT_TRUE(strandObject->activeSelf());
    device().mouseUp(0);
    frames(20);
    EXPECT_FALSE(strandObject->activeSelf());
    // Scale and height are put back once it is hidden, so the next pull starts from a full-size
    // strand at rest.
    EXPECT_EQ(strandObject->transform().localScale().y, 1.0f);
    EXPECT_NEAR(strandObject->transform().localPosition().y, RayCastingSlime::kRestLocalY, 1e-5f);
}

TEST_F(StretchToolsTest, StretchReleaseRestoresTheColliderItSwitchedOff) {
    // The pressed slime and the scene's `slime` are different objects here.
    GameObject* pressed = createObject("pressed slime");
    auto* pressedCollider = pressed->addComponent<MeshCollider>();
    auto mesh = squareMesh(3, 4);
    pressedCollider->setMesh(mesh->vertices, mesh->triangles);
    GameObject* other = createObject("slime");
    other->transform().setPosition({20, 0, 0});
    auto* otherCollider = other->addComponent<MeshCollider>();
    otherCollider->setMesh(mesh->vertices, mesh->triangles);
    // Off from the start, so finding it on at the end proves that the release switched it on.
    otherCollider->setEnabled(false);
    GameObject* wavy = createObject("SlimeObj");
    wavy->addComponent<MeshRenderer>();
    createObject("indication");
    GameObject* strandObject = createObject("strand");
    // The anchor and the drag object start out of the press ray's way.
    GameObject* anchor = createObject("anchor");
    anchor->transform().setPosition({0, 30, 0});
    // The press sets the local height of the anchor's first child, so the anchor needs one.
    createObject("anchor child")->transform().setParent(&anchor->transform());
    auto* anchorBox = anchor->addComponent<BoxCollider>();
    GameObject* dragObject = createObject("drag");
    dragObject->transform().setPosition({0, -30, 0});
    auto* dragBox = dragObject->addComponent<BoxCollider>();
    dragBox->setEnabled(false);
    auto* drag = dragObject->addComponent<drag_new>();
    createObject("Heavy Mesh Slime");
    auto* tool = createObject("tool")->addComponent<RayCastingSlimeDis>();
    tool->strecth = strandObject;
    tool->initPoint = anchor;
    tool->SlimeObj = wavy;
    tool->slime = other;
    frames(1);

    device().mouseMove(screenOf({0, 0, 0}));
    device().mouseDown(0);
    frames(1);
    EXPECT_TRUE(tool->isStretching);
    // The press switches off the collider it hit, not the one on `slime`, and hands the strand to
    // the drag.
    EXPECT_FALSE(pressedCollider->enabled());
    EXPECT_TRUE(dragBox->enabled());
    EXPECT_TRUE(drag->isMouseDrag);
    EXPECT_EQ(drag->target.get(), strandObject);
    EXPECT_EQ(anchor->transform().child(0)->localPosition().y,
              RayCastingSlimeDis::kAnchorChildLocalY);
    Renderer* renderer = wavy->getComponent<Renderer>();
    EXPECT_EQ(renderer->material()->getFloat("_WindStrength"), 2.0f);

    device().mouseUp(0);
    frames(1);
    EXPECT_FALSE(anchorBox->enabled());
    // The colliders, the wind and the strand's scale are checked only after these further frames,
    // unlike the anchor's box, which is off after the first.
    frames(10);
    EXPECT_TRUE(pressedCollider->enabled()) << "the collider it switched off";
    EXPECT_TRUE(otherCollider->enabled()) << "and slime's, as the scene expects";
    EXPECT_EQ(renderer->material()->getFloat("_WindStrength"), 0.0f);
    EXPECT_EQ(obj("indication"), nullptr) << "hidden";
    EXPECT_EQ(strandObject->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(tool->isStretching);
}

}  // namespace
}  // namespace sl::test
