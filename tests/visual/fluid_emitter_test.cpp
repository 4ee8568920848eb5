// The fluid emitter pours particles of its colour at its rate; they fall,
// run into the bowl of the fixture scene and gather there, and stop coming
// when the tap closes.
#include <gtest/gtest.h>

#include "platform/visual/fluid_emitter.h"
#include "tests/support/engine_fixture.h"

namespace sl::test {
namespace {

class FluidEmitterTest : public EngineTest {
protected:
    void SetUp() override {
        startEngine(fixtureDir("physics"));
        loadScene("Dish");
        obj("Mask")->setActive(false);
        tap = obj("Tap")->getComponent<FluidEmitter>();
    }
    FluidEmitter* tap = nullptr;
};

TEST_F(FluidEmitterTest, FluidPoursInItsColourAndGathersInTheBowl) {
    frames(120);  // 2 s at 60 a second
    // 60 a second, none dead yet (they live 2.5 s).
    EXPECT_NEAR(tap->particleCount(), 120, 2);
    const Color blue = obj("Tap")->getComponent<FluidEmitter>()->color;
    int gathered = 0;
    for (const Particle& p : tap->particles()) {
        EXPECT_EQ(p.color, blue);
        EXPECT_GT(p.position.y, -0.4f) << "never through the bowl";
        // The bowl's inside: 1.08 around the axis, above its floor at -0.28.
        if (p.age > 1 && std::hypot(p.position.x, p.position.z) < 1.08f &&
            p.position.y > -0.3f && p.position.y < 0.1f)
            ++gathered;
    }
    int older = 0;
    for (const Particle& p : tap->particles())
        older += p.age > 1;
    EXPECT_EQ(gathered, older) << "everything that has landed lies in the bowl";
    EXPECT_GT(older, 50);
}

TEST_F(FluidEmitterTest, ANewColourAppliesToNewDropsAndAClosedTapRunsDry) {
    frames(30);
    const int before = tap->particleCount();
    tap->setColor({1, 0.2f, 0.6f, 1});
    frames(30);
    int pink = 0;
    for (const Particle& p : tap->particles())
        pink += p.color == Color{1, 0.2f, 0.6f, 1};
    EXPECT_NEAR(pink, tap->particleCount() - before, 1);
    engine->callMethod(*tap, "SetEmitting", Value{false});
    EXPECT_FALSE(tap->isEmitting());
    frames(3 * 60);
    EXPECT_EQ(tap->particleCount(), 0) << "the last drops have faded";
}

}  // namespace
}  // namespace sl::test
