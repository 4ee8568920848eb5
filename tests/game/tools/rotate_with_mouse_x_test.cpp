// RotateWithMouseX: the lipstick's base turns with the finger, the shade
// rises 0.04 on each frame the angle falls, and the completed twist hands
// over to the scene's variant.
#include "game/tools/RotateWithMouseX.h"

#include <cmath>

#include "game/activities/cosmetic/new_scene.h"
#include "game/activities/diy/DiyScene.h"
#include "platform/tween/tween_preset.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphic.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// Each test starts from a base box at the origin and three props that have names but no collider.
// The script under test is added only in twist(), so a test can still alter the stage before the
// script's first frame.
class RotateWithMouseXTest : public ToolStageTest {
protected:
    void SetUp() override {
        ToolStageTest::SetUp();
        base = box("l_c", {0, 0, 0}, {2, 2, 2});
        shade = empty("lipstick_shade1");
        // With steps of 0.04 a start height of 0.7 takes five falling frames to reach 0.90, where
        // the twist completes. The frame counts and expected heights in the tests rest on this
        // value.
        shade->transform().setLocalPosition({-0.0019f, 0.7f, -0.3502594f});
        lipstick = empty("lipstick");
        knife = empty("knife");
    }

    // The twist angle the script computes for a screen point, from the
    // world point made of the screen point's own coordinates.
    float twistAngle(Vec2 t) const {
        Vec3 q = camera->worldToScreenPoint({t.x, t.y, 0});
        // The factor turns radians into degrees. atan2 gives -180 to 180, so the angle jumps where
        // the finger crosses the negative x side of the projected point.
        return std::atan2(t.y - q.y, t.x - q.x) * 57.29578f;
    }
    // The next finger point 15 pixels away that turns the angle down
    // (raising) or up (lowering) the most.
    Vec2 nextPoint(Vec2 from, bool raising) const {
        Vec2 best = from;
        float bestAngle = twistAngle(from);
        // Tries 16 directions, 22.5 degrees apart, and keeps the one that changes the angle most.
        // If none improves on the current angle, the starting point comes back and the finger
        // stays where it is.
        for (int k = 0; k < 16; ++k) {
            const float a = k * 3.14159265f / 8;
            Vec2 p{from.x + 15 * std::cos(a), from.y + 15 * std::sin(a)};
            const float angle = twistAngle(p);
            if (raising ? angle < bestAngle : angle > bestAngle) {
                best = p;
                bestAngle = angle;
            }
        }
        return best;
    }
    // Presses the base and turns for `turns` drag frames; returns the
    // shade's local y after each.
    std::vector<float> twist(int turns, bool raising) {
        // A new script is added on each call, so a second twist in one test needs the earlier
        // script removed first. The press gets a frame of its own before the finger moves.
        base->addComponent<RotateWithMouseX>();
        Vec2 finger = screenOf({0, 0, 0});
        device().mouseMove(finger);
        device().mouseDown(0);
        frames(1);
        std::vector<float> heights;
        // One pass is one drag frame, so heights[i] is the shade's height after frame i, counted
        // from 0.
        for (int i = 0; i < turns; ++i) {
            finger = nextPoint(finger, raising);
            moveToScreen(finger);
            heights.push_back(shade->transform().localPosition().y);
        }
        return heights;
    }
    static bool sameRotation(Quat a, Vec3 euler) {
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // 0.9999 lets the two differ by about 1.6 degrees.
        return std::abs(dot(a, Quat::euler(euler))) > 0.9999f;
    }

    GameObject* base = nullptr;
    GameObject* shade = nullptr;
    GameObject* lipstick = nullptr;
    GameObject* knife = nullptr;
};

TEST_F(RotateWithMouseXTest, TheBaseFollowsTheFingerAboutTheWorldUpAxis) {
    twist(1, true);
    auto* script = base->getComponent<RotateWithMouseX>();
    ASSERT_NE(script, nullptr);
    // Reads the finger as the input system reports it after the last move, so the expected angle
    // comes from the same point the script saw.
    const Vec3 t = Input::mousePosition();
    const float expected = twistAngle({t.x, t.y});
    EXPECT_NEAR(script->old_angle, expected, 1e-3f);
    EXPECT_TRUE(std::abs(dot(base->transform().rotation(),
                             Quat::angleAxis(-expected, Vec3::up()))) > 0.9999f);
}

TEST_F(RotateWithMouseXTest, TurningOneWayRaisesTheShadeByStepsTheOtherWayNever) {
    // The raising half completes the twist, so a controller stands ready for the hand-over.
    empty("newscene")->addComponent<new_scene>();
    std::vector<float> lowering = twist(6, false);
    // The first drag frame compares with the angle 0 the script starts at.
    for (size_t i = 1; i < lowering.size(); ++i)
        EXPECT_NEAR(lowering[i], lowering[0], 1e-6f) << "frame " << i;
    // The first script has to be gone before twist() adds another, and the frame after destroy()
    // gives the removal time to happen. The height is then reset, because the first lowering frame
    // may already have raised the shade by a step.
    release();
    destroy(base->getComponent<RotateWithMouseX>());
    frames(1);
    shade->transform().setLocalPosition({-0.0019f, 0.7f, -0.3502594f});

    std::vector<float> raising = twist(8, true);
    // Five steps lead from 0.7 to 0.90; the last three frames stay there because the script has
    // removed itself.
    const std::vector<float> expected{0.74f, 0.78f, 0.82f, 0.86f, 0.90f, 0.90f, 0.90f, 0.90f};
    ASSERT_EQ(raising.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(raising[i], expected[i], 1e-4f) << "frame " << i;
    EXPECT_NEAR(shade->transform().localPosition().x, -0.0019f, 1e-6f);
    EXPECT_EQ(base->getComponent<RotateWithMouseX>(), nullptr)
        << "the completed twist removes its script";
}

// One row for each scene variant. The controller object's name decides which controller the test
// builds, and the last two fields are what the completed twist must leave behind.
struct VariantCase {
    const char* scene;
    const char* controllerObject;
    Vec3 lipstickAngles;
    bool startsLipstickButton;
};

TEST_F(RotateWithMouseXTest, TheCompletedTwistHandsOverToTheScenesVariant) {
    const VariantCase cases[] = {
        {"activity2", "newscene_activty2", {-180, 0, 0}, true},
        {"classic", "newscene", {-80, 0, 0}, false},
        {"DIY", "DiyScript", {-190, 0, 0}, true},
        {"galaxy", "krembleSlimeGlaxy", {-90, -20.4f, 0}, false},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each variant gets its own stage, closed by the TearDown at the end of the pass. The test
        // framework also runs SetUp before the body and TearDown after it, so both must bear being
        // repeated.
        SetUp();
        GameObject* controllerObject = empty(c.controllerObject);
        GameObject* indRotate = empty("ind_rotate");
        GameObject* ind3 = empty("ind3");
        ind3->setActive(false);
        GameObject* knifeBtn = empty("knifeBtn");
        knifeBtn->setActive(false);
        // Only new_scene is given a knifeBtn here; in the DIY row the object exists but stays
        // unconnected and must remain inactive.
        if (std::string(c.controllerObject) == "DiyScript") {
            auto* diy = controllerObject->addComponent<DiyScene>();
            diy->ind_rotate = indRotate;
            diy->ind3 = ind3;
        } else {
            auto* controller = controllerObject->addComponent<new_scene>();
            controller->ind_rotate = indRotate;
            controller->ind3 = ind3;
            controller->knifeBtn = knifeBtn;
        }
        // The recorder sits on the same object as the controller, so an operation called there by
        // name is noted.
        auto* recorder = controllerObject->addComponent<CallRecorder>();
        GameObject* knifeButton = empty("Button_Knife");
        auto* button = knifeButton->addComponent<Button>();
        // Button and image start switched off, so finding them on later proves that the variant
        // did it.
        button->interactable = false;
        auto* image = knifeButton->addComponent<Image>();
        image->raycastTarget = false;
        knife->setActive(false);  // the preset is made when it wakes
        auto* knifeMove = knife->addComponent<TweenPreset>();
        knifeMove->id = "move_1";
        knifeMove->to = {0, 5, 0};
        knifeMove->duration = 0.1f;
        // Without autoplay the knife reaches y 5 only if something plays the preset.
        knifeMove->autoplay = false;
        knife->setActive(true);

        // Five raising frames are exactly enough to complete the twist; the 60 frames after the
        // release leave time for the motions that follow.
        twist(5, true);
        release();
        frames(60);

        EXPECT_FALSE(indRotate->activeSelf());
        EXPECT_TRUE(ind3->activeSelf());
        EXPECT_TRUE(sameRotation(lipstick->transform().localRotation(), c.lipstickAngles));
        EXPECT_EQ(!recorder->calls.empty(), c.startsLipstickButton);
        if (c.startsLipstickButton) {
            EXPECT_EQ(recorder->calls, std::vector<std::string>{"enable_lipstick_btn"});
        }
        const bool classic = std::string(c.scene) == "classic";
        EXPECT_EQ(button->interactable, classic);
        EXPECT_EQ(image->raycastTarget, classic);
        EXPECT_EQ(knife->transform().localPosition() == (Vec3{0, 5, 0}), classic)
            << "the classic knife plays its preset move_1";
        const bool galaxy = std::string(c.scene) == "galaxy";
        EXPECT_EQ(knifeBtn->activeSelf(), galaxy);
        if (galaxy) {
            const Vec3 p = knife->transform().localPosition();
            EXPECT_NEAR(p.x, 2.4f, 1e-4f);
            EXPECT_NEAR(p.z, 0.73f, 1e-4f);
            EXPECT_TRUE(sameRotation(knife->transform().localRotation(), {9.104f, 73.12f, 15.4f}));
        }
        EXPECT_EQ(base->getComponent<RotateWithMouseX>(), nullptr);
        TearDown();
    }
}

TEST_F(RotateWithMouseXTest, AMissingControllerAndPropsOnlyWarn) {
    // The props are destroyed a frame before the script is added, and no controller is made. The
    // twist must still finish and remove its script, logging warnings but no errors.
    destroy(lipstick);
    destroy(knife);
    frames(1);
    twist(5, true);
    EXPECT_EQ(base->getComponent<RotateWithMouseX>(), nullptr);
    EXPECT_TRUE(warned("\"lipstick\""));
    EXPECT_TRUE(log::entries().size() > 0);
    for (const auto& entry : log::entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.text;
}

}  // namespace
}  // namespace sl::test
