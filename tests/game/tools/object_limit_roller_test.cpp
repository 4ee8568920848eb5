// ObjectLimitRoller: the box clamp runs after the frame's drag, so a
// dragged tool never shows outside its box.
#include "game/tools/ObjectLimitRoller.h"
#include "game/tools/TouchDrag.h"
#include "tests/game/tools/tool_stage.h"

namespace sl::test {
namespace {

// Both tests set some limits, leave the rest at their defaults, and read the local position after
// a frame has run. The first places the object directly, the second lets TouchDrag move it, so the
// clamp is seen working alone and after another script.
class ObjectLimitRollerTest : public ToolStageTest {};

TEST_F(ObjectLimitRollerTest, KeepsTheLocalPositionInsideItsBoxEachFrame) {
    struct Case {
        Vec3 placed, expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {{-2, 0.5f, 3}, {-1, 0.5f, 1}},
        {{5, -4, -9}, {2, -1, -1}},
    };
    // A parent at x 10 separates local from world space: clamping the world position would move
    // even the first case, which must stay put.
    GameObject* parent = empty("holder", {10, 0, 0});
    GameObject* knife = empty("knife");
    knife->transform().setParent(&parent->transform(), false);
    auto* clamp = knife->addComponent<ObjectLimitRoller>();
    // maxY and maxZ keep their default of 1, which is why z 3 ends at 1. In the last case (5, -4,
    // -9) becomes (2, -1, -1).
    clamp->minX = -1;
    clamp->maxX = 2;
    clamp->minY = -1;
    clamp->minZ = -1;
    for (const Case& c : cases) {
        knife->transform().setLocalPosition(c.placed);
        frames(1);
        const Vec3 p = knife->transform().localPosition();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST_F(ObjectLimitRollerTest, ADragPastTheBoxEndsTheFrameAtItsEdge) {
    GameObject* knife = box("knife", {0, 0, 0});
    knife->addComponent<TouchDrag>();
    auto* clamp = knife->addComponent<ObjectLimitRoller>();
    clamp->minX = clamp->minY = clamp->minZ = -1;
    frames(1);
    pressAt({0, 0, 0});
    // x 3 is cut back to the default limit of 1, while y 0.5 lies inside the box and is kept.
    moveTo({3, 0.5f, 0});
    EXPECT_NEAR(knife->transform().localPosition().x, 1, 1e-4f);
    EXPECT_NEAR(knife->transform().localPosition().y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace sl::test
