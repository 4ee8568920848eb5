// Cloth: a sheet dropped on a box drapes over it and comes to rest; runs
// repeat exactly; damping 1 and disabling hold it; a mask dropped into
// the bowl of the fixture scene settles inside the bowl.
#include <gtest/gtest.h>

#include "platform/physics/cloth.h"
#include "platform/visual/renderers.h"
#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

class ClothTest : public PhysicsTest {
protected:
    // A 1 x 1 box whose top is at y = 0, and a 1.6-wide sheet above it.
    Cloth* dropSheetOnBox(float height = 0.5f) {
        GameObject* box = makeObject("Box", {0, -0.5f, 0});
        addBox(box, {1, 1, 1});
        GameObject* sheet = makeObject("Sheet", {0, height, 0});
        sheet->addComponent<MeshFilter>();
        auto* cloth = sheet->addComponent<Cloth>();
        cloth->size = {1.6f, 1.6f};
        cloth->resolution = 13;
        return cloth;
    }
    // Seconds until the fastest point moves slower than 3 cm a second and
    // stays so for half a second, or -1 when that does not happen within
    // `limit`.
    float secondsToSettle(Cloth& cloth, float limit) {
        const int frames = static_cast<int>(limit * 60);
        int still = 0;
        for (int f = 1; f <= frames; ++f) {
            engine->runFrames(1);
            still = cloth.stepsRun() > 10 && cloth.maxSpeed() < 0.03f ? still + 1 : 0;
            if (still == 30)
                return (f - 30) / 60.0f;
        }
        return -1;
    }
};

TEST_F(ClothTest, ASheetDroppedOnABoxDrapesOverItAndSettlesWithinFiveSeconds) {
    Cloth* cloth = dropSheetOnBox();
    const float settled = secondsToSettle(*cloth, 5);
    ASSERT_GT(settled, 0) << "still moving at " << cloth->maxSpeed();
    int onTop = 0, hanging = 0;
    for (Vec3 p : cloth->points()) {
        const bool overTop = std::fabs(p.x) < 0.45f && std::fabs(p.z) < 0.45f;
        if (overTop) {
            EXPECT_GE(p.y, cloth->thickness - 1e-3f) << "kept off the top by its thickness";
            EXPECT_LT(p.y, 0.06f) << "lying on the top";
            ++onTop;
        }
        if (p.y < -0.1f) {
            // A hanging edge lies against the sides, never inside the box.
            EXPECT_TRUE(std::fabs(p.x) > 0.5f || std::fabs(p.z) > 0.5f);
            ++hanging;
        }
    }
    EXPECT_GT(onTop, 20);
    EXPECT_GT(hanging, 20) << "the edges fold down over the sides";
    // The drawn mesh follows the points, in object space.
    const Mesh* drawn = cloth->gameObject().getComponent<MeshFilter>()->drawnMesh();
    ASSERT_EQ(drawn->vertexCount(), cloth->pointCount());
    EXPECT_NEAR(drawn->vertices[0].y, cloth->points()[0].y - 0.5f, 1e-4f);
}

TEST_F(ClothTest, TwoRunsGiveTheSameShapeBitForBit) {
    std::vector<Vec3> first;
    for (int run = 0; run < 2; ++run) {
        startEngine(fixtureDir("physics"));
        Cloth* cloth = dropSheetOnBox();
        // A fixed step of 1/60 runs the physics at its own 0.02 s.
        frames(100);
        if (run == 0)
            first = cloth->points();
        else
            EXPECT_EQ(cloth->points(), first);
    }
}

TEST_F(ClothTest, DampingOneAndDisablingHoldTheClothWhereItIs) {
    struct Case {
        const char* name;
        void (*hold)(Cloth&);
    } cases[] = {
        {"damping 1", [](Cloth& c) { c.damping = 1; }},
        {"disabled", [](Cloth& c) { c.setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startEngine(fixtureDir("physics"));
        Cloth* cloth = dropSheetOnBox(1.5f);
        frames(20);  // falling, not landed yet
        c.hold(*cloth);
        frames(1);
        const std::vector<Vec3> held = cloth->points();
        frames(60);
        for (size_t i = 0; i < held.size(); ++i)
            EXPECT_NEAR(distance(cloth->points()[i], held[i]), 0, 1e-5f);
    }
}

TEST_F(ClothTest, AMaskDroppedIntoTheBowlSettlesInsideIt) {
    loadScene("Dish");
    auto* cloth = obj("Mask")->getComponent<Cloth>();
    obj("Tap")->setActive(false);
    const float settled = secondsToSettle(*cloth, 5);
    ASSERT_GT(settled, 0) << "still moving at " << cloth->maxSpeed();
    // The mask's corners start within 1.0 of the axis, inside the rim. The
    // bowl is 2.4 wide and 0.8 deep around the origin, its wall 0.12
    // thick: the inner surface runs from the floor at y = -0.28 up to the
    // rim at y = 0.4.
    float lowest = 1e9f;
    for (Vec3 p : cloth->points()) {
        EXPECT_LT(std::hypot(p.x, p.z), 1.08f) << "inside the wall";
        EXPECT_LT(p.y, 0.4f) << "below the rim";
        lowest = std::min(lowest, p.y);
    }
    EXPECT_NEAR(lowest, -0.28f + cloth->thickness, 0.02f) << "lying on the floor";
}

TEST_F(ClothTest, AClothLyingInTheBowlGoesWhereTheBowlGoes) {
    loadScene("Dish");
    obj("Tap")->setActive(false);
    auto* cloth = obj("Mask")->getComponent<Cloth>();
    obj("Mask")->transform().setParent(&obj("Dish")->transform());
    ASSERT_GT(secondsToSettle(*cloth, 5), 0);
    const std::vector<Vec3> resting = cloth->points();
    obj("Dish")->transform().translate({0.5f, -0.1f, 0});  // sinks and slides a little
    frames(30);
    for (size_t i = 0; i < resting.size(); ++i)
        EXPECT_NEAR(distance(cloth->points()[i], resting[i] + Vec3{0.5f, -0.1f, 0}), 0, 2e-3f);
}

}  // namespace
}  // namespace sl::test
