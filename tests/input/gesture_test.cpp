// The touch-gesture components: dragging at the object's depth, the
// position constraint after drags, finger events bound to operations in
// data, and the rotary dial.
#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/gestures/finger_drag.h"
#include "platform/input/gestures/finger_events.h"
#include "platform/input/gestures/position_constraint.h"
#include "platform/input/gestures/rotary_dial.h"
#include "platform/input/input_system.h"
#include "platform/ui/controls.h"
#include "tests/input/input_probes.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Drives the gesture components of the "Gestures" scene through a running engine. Tests queue
// finger or mouse events on the device, and these take effect when frames() runs the next frame.
class GestureTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("input"));
        inputJournal().clear();
        loadScene("Gestures");
    }
    InputDevice& device() { return inputSystem(*engine).device(); }
    // Projects through the main camera, so a scene with one must be loaded. The depth is dropped
    // because a finger has just two coordinates.
    Vec2 screenOf(Vec3 world) {
        Vec3 s = Camera::main()->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec2 screenOf(const std::string& name) { return screenOf(obj(name)->transform().position()); }
    Vec3 worldOf(const std::string& name) { return obj(name)->transform().position(); }
};

// Compares each axis within a tolerance, since dragged positions go from world to screen and back
// and pick up rounding on the way.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(GestureTest, FingerDragKeepsDepthAndTheOffsetFromTheFinger) {
    // Land off-centre on the piece: the piece keeps that offset.
    Vec2 landing = screenOf(worldOf("Loose") + Vec3{0.3f, 0.2f, 0});
    Vec2 target = screenOf(Vec3{1, -1, 0});
    // A quarter of the way, so the fourth move in the loop below ends exactly on the target.
    Vec2 step = (target - landing) * 0.25f;
    device().fingerDown(0, landing);
    frames(1);
    for (int i = 1; i <= 4; ++i) {
        device().fingerMove(0, landing + step * static_cast<float>(i));
        frames(1);
    }
    EXPECT_TRUE(obj("Loose")->getComponent<FingerDrag>()->dragging());
    // The finger ends at (1, -1) but landed 0.3 right of and 0.2 above the centre, so the piece
    // ends at (0.7, -1.2) with its depth unchanged.
    expectNear(worldOf("Loose"), Vec3{1 - 0.3f, -1 - 0.2f, 0});
    device().fingerUp(0);
    frames(1);
    EXPECT_FALSE(obj("Loose")->getComponent<FingerDrag>()->dragging());

    // After the lift, other fingers elsewhere leave it alone.
    Vec3 resting = worldOf("Loose");
    // A different finger that lands away from the piece. Its move on the next frame must not be
    // taken for a drag of the piece.
    device().fingerDown(1, screenOf(Vec3{-2, 2, 0}));
    frames(1);
    device().fingerMove(1, screenOf(Vec3{-1, 2, 0}));
    frames(1);
    expectNear(worldOf("Loose"), resting);
}

TEST_F(GestureTest, ARealMouseDragsLikeAFingerWhenNothingTouches) {
    Vec2 start = screenOf("Loose");
    // The pointer is placed before the button goes down, so the press lands on the object.
    device().mouseMove(start);
    device().mouseDown(0);
    frames(1);
    device().mouseMove(screenOf(Vec3{1, -2, 0}));
    frames(1);
    // Pressed at the centre, so there is no offset to keep and the object ends right under the
    // pointer.
    expectNear(worldOf("Loose"), {1, -2, 0});
    device().mouseUp(0);
    frames(1);
    EXPECT_FALSE(obj("Loose")->getComponent<FingerDrag>()->dragging());
    const auto& fingers = inputSystem(*engine).fingers();
    ASSERT_EQ(fingers.size(), 1u) << "the lift frame lists the mouse finger as lifted";
    EXPECT_EQ(fingers[0].id, Finger::kMouseId);
    EXPECT_EQ(fingers[0].phase, TouchPhase::Ended);
    // A lifted finger stays listed for one frame, so that components can react to the lift, and is
    // gone on the next.
    frames(1);
    EXPECT_TRUE(inputSystem(*engine).fingers().empty());
}

TEST_F(GestureTest, ConstraintClampsAfterEveryDragOfTheFrame) {
    Vec2 start = screenOf("Piece");
    // Well outside the box, whose upper limits are 1 in x and 0.5 in y, so the drag keeps pulling
    // against both.
    Vec2 far = screenOf(Vec3{4, 3, 0});
    device().fingerDown(0, start);
    frames(1);
    for (int i = 1; i <= 5; ++i) {
        device().fingerMove(0, start + (far - start) * (static_cast<float>(i) / 5));
        frames(1);
        // Checked on each frame and not just at the end: if the clamp ran before the drag, the
        // piece would stand outside the box at the end of a frame.
        Vec3 p = obj("Piece")->transform().localPosition();
        EXPECT_LE(p.x, 1.0f + 1e-5f) << "frame " << i;
        EXPECT_LE(p.y, 0.5f + 1e-5f) << "frame " << i;
    }
    expectNear(obj("Piece")->transform().localPosition(), {1, 0.5f, 0});

    // Back inside the box, it follows the finger again at once.
    device().fingerMove(0, screenOf(Vec3{0.5f, -1, 0}));
    frames(1);
    // The finger had gone about 3 units past the x limit. None of that has to be wound back first,
    // because the position follows from where the finger is and not from the sum of its moves.
    expectNear(obj("Piece")->transform().localPosition(), {0.5f, -1, 0});
    device().fingerUp(0);
    frames(1);
}

TEST(GestureConstraint, ClampsOnlyTheConstrainedAxes) {
    PositionConstraint c;
    c.constrainX = true;
    c.xRange = {1, -1};  // either order
    c.constrainZ = true;
    c.zRange = {0, 2};
    struct Case {
        Vec3 in, out;
    };
    for (const Case& k : std::vector<Case>{
             {{5, 5, 5}, {1, 5, 2}}, {{-5, -5, -5}, {-1, -5, 0}}, {{0.5f, 9, 1}, {0.5f, 9, 1}}}) {
        // Exact comparison is fine here, as a clamped axis takes the limit itself and the others
        // are returned untouched.
        EXPECT_EQ(c.clamp(k.in), k.out);
    }
}

TEST_F(GestureTest, FingerEventsCallTheirOperations) {
    device().fingerDown(0, screenOf("Button"));
    frames(1);
    // One landing sets off both operations bound to the button's down event, in this order, and
    // then the event that answers a finger landing anywhere.
    EXPECT_EQ(inputEntries("Recorder."),
              (std::vector<std::string>{"Recorder.text:down", "Recorder.int:7",
                                        "Recorder.text:anywhere"}));
    EXPECT_NE(obj("Marker"), nullptr) << "SetActive true reached an inactive object";

    // The up fires for the finger that landed on the button, wherever it lifts.
    inputJournal().clear();
    device().fingerMove(0, screenOf(Vec3{2, 2, 0}));
    frames(1);
    device().fingerUp(0);
    frames(1);
    EXPECT_EQ(inputEntries("Recorder."), (std::vector<std::string>{"Recorder.text:up"}));

    // A finger landing elsewhere only reaches the "anywhere" event.
    inputJournal().clear();
    device().fingerDown(0, screenOf(Vec3{2, 2, 0}));
    frames(1);
    device().fingerUp(0);
    frames(1);
    EXPECT_EQ(inputEntries("Recorder."), (std::vector<std::string>{"Recorder.text:anywhere"}));
}

// Steps build on one another: fingers put down in one step are still down in the next, so the
// order of the table matters. Each step queues its events, runs a single frame and compares what
// the recorder got. "held" comes on frames where a finger that landed earlier is still down,
// "worked" on those where such a finger also moved.
TEST_F(GestureTest, HoldEventsRunOnEachHeldFrameAndOnlyOnceHoweverManyFingersHold) {
    struct Step {
        const char* action;
        std::vector<std::string> seen;
    };
    const Vec2 bottle = screenOf("Bottle");
    const Step steps[] = {
        {"land", {}},  // the landing frame is a down, not a hold
        {"stay", {"Recorder.text:held"}},
        {"move", {"Recorder.text:held", "Recorder.text:worked"}},
        {"second finger lands and the first moves off the bottle",
         {"Recorder.text:held", "Recorder.text:worked"}},
        {"both stay", {"Recorder.text:held"}},
        {"lift both", {}},
        {"land beside", {}},
        {"stay beside", {}},
    };
    for (const Step& step : steps) {
        const std::string a = step.action;
        if (a == "land")
            device().fingerDown(0, bottle);
        if (a == "move")
            device().fingerMove(0, bottle + Vec2{10, 0});
        // Finger 1's landing is not a hold yet, so "held" and "worked" on this frame come from
        // finger 0.
        if (a.rfind("second", 0) == 0) {
            device().fingerDown(1, bottle);
            // Far off the bottle, yet finger 0 still counts as holding it: what matters is where
            // it landed. On the following frame both fingers hold, and "held" still appears once.
            device().fingerMove(0, bottle + Vec2{300, 0});
        }
        if (a == "lift both") {
            device().fingerUp(0);
            device().fingerUp(1);
        }
        if (a == "land beside")
            device().fingerDown(2, screenOf(Vec3{-4, 4, 0}));
        // Queued events do nothing until the frame runs, so clearing here leaves exactly the
        // entries of this step.
        inputJournal().clear();
        frames(1);
        std::vector<std::string> seen = inputEntries("Recorder.");
        // Each landing also fires the "anywhere" event, which has its own test and would clutter
        // the table.
        std::erase(seen, "Recorder.text:anywhere");
        EXPECT_EQ(seen, step.seen) << step.action;
    }
}

TEST_F(GestureTest, AWorldEventTriggerAnswersItsCollider) {
    struct Case {
        const char* story;
        Vec2 liftAt;
        bool enabled;
        std::vector<std::string> seen;
    };
    const Vec2 knob = screenOf("Knob");
    const Case cases[] = {
        {"pressed, held and lifted on it", knob, true,
         {"Recorder.text:knob down", "Recorder.text:knob held", "Recorder.text:knob up",
          "Recorder.text:knob click"}},
        {"lifted elsewhere", screenOf(Vec3{-4, 4, 0}), true,
         {"Recorder.text:knob down", "Recorder.text:knob held", "Recorder.text:knob up"}},
        {"disabled", knob, false, {}},
    };
    for (const Case& c : cases) {
        // Set for each case, because all cases share the same knob and the last one switches it
        // off.
        obj("Knob")->getComponent<EventTrigger>()->setEnabled(c.enabled);
        inputJournal().clear();
        device().fingerDown(0, knob);
        // The landing frame and one held frame.
        frames(2);
        device().fingerMove(0, c.liftAt);
        frames(1);
        device().fingerUp(0);
        frames(1);
        std::vector<std::string> seen = inputEntries("Recorder.text:knob");
        // Held frames are counted once each; collapse them for the story.
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
        EXPECT_EQ(seen, c.seen) << c.story;
    }
}

TEST_F(GestureTest, ABadBindingIsAWarningNotAStop) {
    auto* down = obj("Button")->getComponent<FingerDownEvent>();
    // The bad binding goes in front of the good ones, so the "down" entry checked at the end
    // proves that the list is carried on after the warning.
    down->operations.insert(down->operations.begin(), BoundOperation{});
    down->operations.front().operation = "NoSuchThing";
    device().fingerDown(0, screenOf("Button"));
    frames(1);
    EXPECT_TRUE(log::contains("\"Button\" has no operation NoSuchThing", LogLevel::Warning));
    EXPECT_EQ(inputEntries("Recorder.text:down").size(), 1u);
}

TEST_F(GestureTest, DialFollowsTheFingerAroundItsCentreWithinItsLimits) {
    auto* dial = obj("Dial")->getComponent<RotaryDial>();
    Vec2 c = screenOf("Dial");
    const float r = 40;
    // The screen point at a given angle around the dial's centre, counted anticlockwise from the
    // right, at a radius of 40.
    auto at = [&](float degrees) {
        float a = degrees * kDegToRad;
        return Vec2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    // Land on the dial to the right of its centre, sweep 60 degrees
    // anticlockwise on screen.
    device().fingerDown(0, at(0));
    frames(1);
    // Small steps keep each turn far below half a circle, beyond which two finger positions no
    // longer tell the direction of the turn.
    for (int deg = 10; deg <= 60; deg += 10) {
        device().fingerMove(0, at(static_cast<float>(deg)));
        frames(1);
    }
    // The sign depends on which way the dial's axis points, so only the size is compared.
    EXPECT_NEAR(std::fabs(dial->angle), 60, 0.5f);
    // Anticlockwise on screen: a point to the right of the centre ends up
    // above and to the right, whichever way the axis points.
    Vec3 spoke = obj("Dial")->transform().transformPoint({1, 0, 0});
    Vec2 s = screenOf(spoke);
    EXPECT_GT(s.y, c.y + 10);
    float sixty = dial->value();
    // The value runs from 0 to 1 over -90 to 90 degrees. An angle of 60 gives 150/180 = 0.833 and
    // -60 gives 30/180 = 0.167; both are a third away from the middle.
    EXPECT_NEAR(std::fabs(sixty - 0.5f), 1.0f / 3.0f, 0.01f);

    // Keep going far past the limit: it stops there.
    for (int deg = 70; deg <= 250; deg += 10) {
        device().fingerMove(0, at(static_cast<float>(deg)));
        frames(1);
    }
    EXPECT_NEAR(std::fabs(dial->angle), 90, 1e-3f);
    EXPECT_TRUE(dial->value() == 0.0f || dial->value() == 1.0f);
    device().fingerUp(0);
    frames(1);
    auto* recorder = obj("Recorder")->getComponent<InputOperationProbe>();
    // lastFloat starts at -1, which is outside the dial's 0 to 1, so a match also proves that the
    // operation was called.
    EXPECT_EQ(recorder->lastFloat, dial->value()) << "changed passes the value";

    // The middle of the range is angle 0. The object itself turns back at once, with no frame run
    // in between.
    dial->setValue(0.5f);
    EXPECT_NEAR(dial->angle, 0, 1e-4f);
    expectNear(obj("Dial")->transform().transformPoint({1, 0, 0}), worldOf("Dial") + Vec3{1, 0, 0});
}

TEST_F(GestureTest, DialIgnoresFingersThatLandElsewhere) {
    auto* dial = obj("Dial")->getComponent<RotaryDial>();
    Vec2 c = screenOf("Dial");
    device().fingerDown(0, {c.x + 300, c.y});
    frames(1);
    // From the right of the centre to above it: a quarter turn, had the dial taken hold of this
    // finger. The landing 300 to the side decides that it does not.
    device().fingerMove(0, {c.x, c.y + 300});
    frames(1);
    EXPECT_FALSE(dial->turning());
    EXPECT_EQ(dial->angle, 0);
}

}  // namespace
}  // namespace sl::test
