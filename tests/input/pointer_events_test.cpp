// Pointer events on an object's own collider, and the script-facing Input
// functions, through a running engine.
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/input/pointer_pick.h"
#include "tests/input/input_probes.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

// Runs the "Pointer" scene in an engine and reads from the journal which object got which mouse
// event. Events queued on the device arrive when the next frame runs.
class PointerTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("input"));
        inputJournal().clear();
        loadScene("Pointer");
    }
    InputDevice& device() { return inputSystem(*engine).device(); }
    // Aims at the object's centre as the main camera sees it.
    Vec2 screenOf(const std::string& name) {
        Vec3 s = Camera::main()->worldToScreenPoint(obj(name)->transform().position());
        return {s.x, s.y};
    }
};

TEST_F(PointerTest, PicksTheNearestColliderUnderThePoint) {
    EXPECT_EQ(pickObjectAt(screenOf("Pad A")), obj("Pad A")) << "not the pad behind it";
    EXPECT_EQ(pickObjectAt(screenOf("Pad B")), obj("Pad B"));
    EXPECT_EQ(pickObjectAt(screenOf("Empty Spot")), nullptr);
    EXPECT_EQ(pickObjectAt(screenOf("Ghost")), nullptr) << "Ignore Raycast layer";
}

TEST_F(PointerTest, PicksTwoDimensionalCollidersByTheirDepth) {
    EXPECT_EQ(pickObjectAt(screenOf("Flat Pad")), obj("Flat Pad")) << "z scale 0 stays pickable";
    EXPECT_EQ(pickObjectAt(screenOf("Card")), obj("Card")) << "in front of the box behind it";
    // Moves the card away from the camera, past the box. No frame runs before the next pick, so
    // the pick has to use the position just set.
    obj("Card")->transform().setPosition({1.5f, -1, 1});
    EXPECT_EQ(pickObjectAt(screenOf("Card")), obj("Card Backing")) << "now behind the box";
}

TEST_F(PointerTest, DownDragUpGoToTheObjectPressedEvenWhenReleasedElsewhere) {
    device().fingerDown(0, screenOf("Pad A"));
    frames(1);
    EXPECT_EQ(inputSystem(*engine).pointerTarget(), obj("Pad A"));
    // The target was fixed when the finger landed. Passing over Pad B does not change it, and Pad
    // B gets no entry at all.
    device().fingerMove(0, screenOf("Pad B"));
    frames(1);
    frames(1);  // held still: still a drag frame
    device().fingerUp(0);
    frames(1);
    // Two idle frames, to show that the up is sent once and nothing follows it.
    frames(2);
    EXPECT_EQ(inputJournal(), (std::vector<std::string>{"Pad A.OnMouseDown", "Pad A.OnMouseDrag",
                                                        "Pad A.OnMouseDrag", "Pad A.OnMouseUp"}));
}

TEST_F(PointerTest, ACancelledFingerStillLiftsOffTheObject) {
    device().fingerDown(0, screenOf("Pad A"));
    frames(2);
    // A cancel ends the press for the object just as a lift does, so a script waiting for
    // OnMouseUp is not left pressed. The second frame below adds nothing.
    device().fingerCancel(0);
    frames(2);
    EXPECT_EQ(inputJournal(), (std::vector<std::string>{"Pad A.OnMouseDown", "Pad A.OnMouseDrag",
                                                        "Pad A.OnMouseUp"}));
    EXPECT_EQ(inputSystem(*engine).pointerTarget(), nullptr);
}

TEST_F(PointerTest, PressOnNothingSendsNothing) {
    device().fingerDown(0, screenOf("Empty Spot"));
    frames(1);
    // Sliding onto a pad with the finger already down is not a press: the object is chosen on the
    // landing frame, and there was none.
    device().fingerMove(0, screenOf("Pad B"));
    frames(1);
    device().fingerUp(0);
    frames(1);
    EXPECT_TRUE(inputJournal().empty());
}

TEST_F(PointerTest, ARealMouseDrivesThemToo) {
    device().mouseMove(screenOf("Pad B"));
    device().mouseDown(0);
    // The first frame gives the down, the second the drag.
    frames(2);
    device().mouseUp(0);
    frames(1);
    EXPECT_EQ(inputJournal(), (std::vector<std::string>{"Pad B.OnMouseDown", "Pad B.OnMouseDrag",
                                                        "Pad B.OnMouseUp"}));
}

TEST_F(PointerTest, DisabledScriptsAndInactiveObjectsGetNoEvents) {
    // The pad remains the target while its script is off, so the down is missed but the press is
    // not. Once the script is back on it gets a drag; then the object is inactive and gets neither
    // a drag nor the up.
    obj("Pad B")->getComponent<InputPointerProbe>()->setEnabled(false);
    device().fingerDown(0, screenOf("Pad B"));
    frames(2);
    obj("Pad B")->getComponent<InputPointerProbe>()->setEnabled(true);
    frames(1);
    obj("Pad B")->setActive(false);
    frames(1);
    device().fingerUp(0);
    frames(1);
    EXPECT_EQ(inputJournal(), (std::vector<std::string>{"Pad B.OnMouseDrag"}));
}

TEST_F(PointerTest, AHandlerErrorIsLoggedAndTheFrameGoesOn) {
    // Derives from Component and not from Script: pointer events reach plain components as well.
    struct Throws : Component {
        void OnMouseDown() override { throw ScriptError("boom"); }
    };
    obj("Pad A")->addComponent<Throws>();
    device().fingerDown(0, screenOf("Pad A"));
    frames(1);
    EXPECT_TRUE(log::contains("OnMouseDown: boom", LogLevel::Error));
    // The probe on the same object still has its entry, so the failing handler did not cost the
    // other one its event.
    EXPECT_EQ(inputEntries("Pad A."), (std::vector<std::string>{"Pad A.OnMouseDown"}));
}

TEST_F(PointerTest, InputFunctionsReadTheFrameState) {
    device().fingerDown(0, {100, 200});
    device().fingerDown(1, {300, 400});
    frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(1).fingerId, 1);
    EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
    // Valid indexes run from 0 to touchCount() - 1. Past the end is an error, not an empty touch.
    EXPECT_THROW(Input::getTouch(2), ScriptError);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // Script code gets the mouse as a three-part vector whose z is 0.
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 200, 0}));

    device().fingerMove(0, {130, 180});
    frames(1);
    // The axes give a tenth of the movement: 130 - 100 = 30 becomes 3, and 180 - 200 = -20 becomes
    // -2.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    // Asked twice on purpose: an unknown axis reads as 0 each time but is reported once, so a
    // script that polls it does not flood the log.
    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    EXPECT_EQ(log::count("Input axis \"Jump\" is not set up"), 1);

    Input::setCurrentSelected(obj("Pad A"));
    EXPECT_EQ(Input::currentSelected(), obj("Pad A"));
    engine->destroy(obj("Pad A"));
    // After the frame that follows the destroy, the selection reads as null and does not point to
    // an object that is gone.
    frames(1);
    EXPECT_EQ(Input::currentSelected(), nullptr);

    EXPECT_TRUE(Input::multiTouchEnabled());
    Input::setMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    EXPECT_TRUE(Input::mouseFromTouch());
}

}  // namespace
}  // namespace sl::test
