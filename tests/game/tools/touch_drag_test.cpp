// TouchDrag: which press starts a drag, how the dragged object follows
// the finger, and the order of the hooks a tool adds.
#include "game/tools/TouchDrag.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// Records the hooks of the base in the order they run.
class HookedDrag : public TouchDrag {
public:
    // Takes over what TouchDrag describes, so the subclass is described like its base and adds
    // nothing of its own.
    static void describe(ClassBuilder<HookedDrag>& c) { c.inherit<TouchDrag>(); }
    std::vector<std::string> hooks;

protected:
    // Asks at the moment of the press whether the object hit is the script's own, and keeps the
    // answer in the record.
    void onPress() override { hooks.push_back(targetIsOwn() ? "press:own" : "press:other"); }
    void onRelease() override { hooks.push_back("release"); }
    void onDrag() override { hooks.push_back("drag"); }
};
SL_REGISTER(HookedDrag);

class TouchDragTest : public ToolStageTest {};

// One press and its expected outcome; the story is printed as the trace when a check fails.
struct PressCase {
    const char* story;
    Vec3 pressAt;
    const char* moved;  // the object that follows the finger, or ""
};

TEST_F(TouchDragTest, APressDragsTheObjectHitWhenItBearsTheScriptObjectsName) {
    const PressCase cases[] = {
        {"a press on the tool itself drags it", {-2, 0, 0}, "tool"},
        {"a press on another object of the same name drags that one", {2, 0, 0}, "twin"},
        {"a press on an object of another name drags nothing", {0, 2.5f, 0}, ""},
        {"a press on nothing drags nothing", {0, -3, 0}, ""},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.story);
        // Every press gets a new stage, so an object moved by one case cannot affect the next.
        SetUp();
        GameObject* tool = box("tube", {-2, 0, 0});
        GameObject* twin = box("tube", {2, 0, 0});
        box("cap", {0, 2.5f, 0});
        auto* drag = tool->addComponent<TouchDrag>();
        frames(1);

        pressAt(c.pressAt);
        // The finger goes half a unit right and one up, enough for a dragged object to leave its
        // place. For the twin, pressed at x 2, the script sits on the tool at x -2, yet the twin
        // must move and the tool must stay.
        moveTo(c.pressAt + Vec3{0.5f, 1, 0});
        const bool toolMoved = tool->transform().position() != Vec3{-2, 0, 0};
        const bool twinMoved = twin->transform().position() != Vec3{2, 0, 0};
        EXPECT_EQ(toolMoved, std::string(c.moved) == "tool");
        EXPECT_EQ(twinMoved, std::string(c.moved) == "twin");
        // The flag tells that a drag is under way, whichever of the two objects is being moved.
        EXPECT_EQ(drag->isMouseDrag, std::string(c.moved) != "");
        release();
        EXPECT_FALSE(drag->isMouseDrag);
        TearDown();
    }
}

TEST_F(TouchDragTest, TheObjectKeepsItsFirstOffsetFromTheFingerAndStopsOnRelease) {
    GameObject* tool = box("tube", {0, 0, 2}, {2, 2, 2});
    tool->addComponent<TouchDrag>();
    frames(1);
    pressAt({0.5f, -0.5f, 1});  // a corner of the box, nearer the camera
    const Vec3 start = tool->transform().position();
    EXPECT_NEAR(start.x, 0, 1e-3f) << "the press itself does not jump the object";
    EXPECT_NEAR(start.y, 0, 1e-3f);

    // The finger moves one unit right and up at the box's screen depth.
    const Vec2 pressed = screenOf({0.5f, -0.5f, 1});
    // The camera stands at z -10, so the box's centre is 12 units deep while the pressed front
    // face is at 11. The finger's point is recomputed at the centre's depth, because only there
    // does a shift of (1, 1, 0) move the box by exactly one unit each way.
    const float depth = camera->worldToScreenPoint({0, 0, 2}).z;
    const Vec3 underFinger = camera->screenToWorldPoint({pressed.x, pressed.y, depth});
    moveTo(underFinger + Vec3{1, 1, 0});
    const Vec3 moved = tool->transform().position();
    EXPECT_NEAR(moved.x, 1, 1e-3f);
    EXPECT_NEAR(moved.y, 1, 1e-3f);
    EXPECT_NEAR(moved.z, 2, 1e-3f) << "it stays at its screen depth";

    release();
    // The finger moves on with no button held, which must leave the position exactly as it was.
    moveTo({-3, -3, 2});
    EXPECT_EQ(tool->transform().position(), moved) << "a released object stays put";
}

TEST_F(TouchDragTest, HooksRunPressThenDragEachFrameThenRelease) {
    GameObject* tool = box("knife", {0, 0, 0});
    box("other", {0, 3, 0});
    auto* drag = tool->addComponent<HookedDrag>();
    frames(1);
    pressAt({0, 0, 0});
    moveTo({0.2f, 0, 0});
    release();
    // Three frames run here, for press, move and release, and the drag hook is heard in two of
    // them.
    EXPECT_EQ(drag->hooks,
              (std::vector<std::string>{"press:own", "drag", "drag", "release"}));

    // The record is emptied so that the second press is judged alone. It lands on a box with
    // another name, so the drag hook stays silent while the finger moves.
    drag->hooks.clear();
    pressAt({0, 3, 0});
    moveTo({0, 3.2f, 0});
    release();
    EXPECT_EQ(drag->hooks, (std::vector<std::string>{"press:other", "release"}))
        << "press and release hooks see every press; drag only its own";
}

}  // namespace
}  // namespace sl::test
