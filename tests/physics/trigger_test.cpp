// Trigger and collision notifications, delivered in the fixed step to every
// component of both objects.
#include <gtest/gtest.h>

#include "platform/physics/physics_world.h"
#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Moves objects through each other and compares the notifications their recorders wrote down with
// the expected ones. SetUp gives the zone two recorders and the ball one, so a test can check both
// sides of a contact and several components on one side. A recorder keeps its events in order as
// text, the kind followed by the other object's name. slideTo moves the ball and runs frames;
// withoutStays leaves out the stay events, whose number depends on how many fixed steps ran. Tests
// that call startEngine again work with objects of their own, not with the zone, ball or recorders
// set up here.
class TriggerTest : public PhysicsTest {
protected:
    // A static trigger box at the origin and a static ball to the left of it
    // that a script slides through it: neither has a body.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = makeObject("Zone", {0, 0, 0});
        addBox(zone, {2, 2, 2})->isTrigger = true;
        zoneLog = zone->addComponent<ContactRecorder>();
        zoneLog2 = zone->addComponent<ContactRecorder>();
        ball = makeObject("Ball", {-5, 0, 0});
        addSphere(ball, 0.5f);
        ballLog = ball->addComponent<ContactRecorder>();
    }
    // Moves the ball to x and runs enough frames for a physics step.
    void slideTo(float x) {
        ball->transform().setPosition({x, 0, 0});
        // One frame of 1/60 s is shorter than the 0.02 s step and may run none; two frames make
        // 0.033 s and contain at least one.
        frames(2);
    }
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* zoneLog2 = nullptr;
    ContactRecorder* ballLog = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitReachBothObjectsWithoutBodies) {
    // The ball's right edge is at -2.5, still clear of the zone's face at -1.
    slideTo(-3);
    EXPECT_TRUE(zoneLog->events.empty());
    slideTo(-1.2f);  // the ball's edge is inside the zone's face at -1
    EXPECT_THAT(zoneLog->withoutStays(), ElementsAre("TriggerEnter:Ball"));
    EXPECT_THAT(ballLog->withoutStays(), ElementsAre("TriggerEnter:Zone"));
    slideTo(0);
    // Two frames can hold one step or two, so the exact number of stays is left open.
    EXPECT_GE(zoneLog->count("TriggerStay:Ball"), 1);
    slideTo(3);
    EXPECT_THAT(zoneLog->withoutStays(), ElementsAre("TriggerEnter:Ball", "TriggerExit:Ball"));
    EXPECT_THAT(ballLog->withoutStays(), ElementsAre("TriggerEnter:Zone", "TriggerExit:Zone"));
    // The complete lists are compared, stays included.
    EXPECT_EQ(zoneLog2->events, zoneLog->events) << "every component of the object hears it";
}

TEST_F(TriggerTest, StayFiresOncePerFixedStepNotPerFrame) {
    slideTo(0);
    // Drops the enter and the stays from the slide, so that just the following second is counted.
    zoneLog->events.clear();
    frames(60);  // one second at 60 frames: fifty 0.02 s steps
    EXPECT_EQ(zoneLog->count("TriggerStay:Ball"), 50);
}

TEST_F(TriggerTest, DisabledTriggersAndInactiveObjectsDoNotFire) {
    zone->getComponent<BoxCollider>()->setEnabled(false);
    slideTo(0);
    EXPECT_TRUE(zoneLog->events.empty());
    // The ball already sits inside the zone, so switching the collider on must report an enter
    // without any movement.
    zone->getComponent<BoxCollider>()->setEnabled(true);
    frames(2);
    EXPECT_THAT(zoneLog->withoutStays(), ElementsAre("TriggerEnter:Ball"));

    ball->setActive(false);
    frames(2);
    ball->setActive(true);
    // Whatever the deactivation reported is cleared here, before the frames in which the ball
    // enters again.
    zoneLog->events.clear();
    frames(2);
    EXPECT_THAT(zoneLog->withoutStays(), ElementsAre("TriggerEnter:Ball"))
        << "re-activated, it enters afresh";
}

TEST_F(TriggerTest, TwoStaticSolidsNeverPair) {
    // Without the trigger flag the zone is a solid box. Neither object has a body, so even full
    // overlap must report nothing to either side.
    zone->getComponent<BoxCollider>()->isTrigger = false;
    slideTo(0);
    EXPECT_TRUE(zoneLog->events.empty());
    EXPECT_TRUE(ballLog->events.empty());
}

TEST_F(TriggerTest, AnErrorInOneHandlerIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider*) override { throw ScriptError("bad index"); }
    };
    zone->addComponent<Thrower>();
    // This recorder is added after the throwing component, so it shows that the error did not end
    // the round of notifications.
    auto* after = zone->addComponent<ContactRecorder>();
    slideTo(0);
    EXPECT_TRUE(log::contains("OnTriggerEnter: bad index", LogLevel::Error));
    EXPECT_THAT(after->withoutStays(), ElementsAre("TriggerEnter:Ball"));
}

TEST_F(TriggerTest, AHandlerMayDestroyTheOtherObject) {
    struct Eater : Component {
        // The ball is destroyed from inside the notification about it. From here on the test looks
        // for it by name and leaves the ball and ballLog pointers alone.
        void OnTriggerEnter(Collider* other) override { sl::destroy(&other->gameObject()); }
    };
    zone->addComponent<Eater>();
    slideTo(0);
    frames(2);
    EXPECT_EQ(engine->find("Ball"), nullptr);
    EXPECT_EQ(zoneLog->count("TriggerExit:Ball"), 0) << "a destroyed collider leaves no exit";
}

TEST_F(TriggerTest, DynamicBodyFallingOntoAFloorReportsCollisionEnterAndExit) {
    startEngine(fixtureDir("physics"));  // without the zone
    GameObject* floor = makeObject("Floor", {0, -1, 0});
    addBox(floor, {10, 1, 10});
    auto* floorLog = floor->addComponent<ContactRecorder>();
    GameObject* piece = makeObject("Piece", {3, 2, 0});
    addSphere(piece, 0.5f);
    piece->addComponent<Rigidbody>();
    auto* pieceLog = piece->addComponent<ContactRecorder>();
    // The sphere falls 2 units before it touches the floor's top at -0.5, which takes about 0.64 s
    // and gives it a speed near 6.3. The rest of the time it lies still, and a repeated enter
    // would show in the complete lists below.
    engine->runSeconds(2);
    EXPECT_THAT(pieceLog->events, ElementsAre("CollisionEnter:Floor"));
    EXPECT_THAT(floorLog->events, ElementsAre("CollisionEnter:Piece"));
    EXPECT_NEAR(pieceLog->lastCollision.normal.y, 1, 1e-2f) << "points at the receiver";
    EXPECT_NEAR(floorLog->lastCollision.normal.y, -1, 1e-2f);
    EXPECT_LT(pieceLog->lastCollision.relativeVelocity.y, -3) << "it was falling";
    EXPECT_EQ(pieceLog->lastCollision.collider, floor->getComponent<Collider>());
    EXPECT_NEAR(pieceLog->lastCollision.point.y, -0.5f, 0.05f);

    piece->transform().setPosition({3, 5, 0});
    // Five frames are 0.083 s, in which the lifted piece falls only about 0.03, so it cannot touch
    // the floor a second time.
    frames(5);
    EXPECT_THAT(pieceLog->events, ElementsAre("CollisionEnter:Floor", "CollisionExit:Floor"));
}

TEST_F(TriggerTest, PiecesFallingThroughATriggerZoneCountInAndOut) {
    zone->transform().setPosition({0, -2, 0});
    GameObject* piece = makeObject("Piece", {0, 3, 0});
    addSphere(piece, 0.25f);
    piece->addComponent<Rigidbody>();
    // The zone now spans y -3 to -1. The piece enters after about 0.87 s and has left after about
    // 1.13 s. It moves at most some 0.23 per step there, so it cannot jump over the zone.
    engine->runSeconds(2);
    EXPECT_THAT(zoneLog->withoutStays(), ElementsAre("TriggerEnter:Piece", "TriggerExit:Piece"));
}

TEST_F(TriggerTest, ParticleHookNotifiesBothObjects) {
    GameObject* spray = makeObject("Spray", {});
    auto* sprayLog = spray->addComponent<ContactRecorder>();
    // The hook is called directly and no frame runs, so the events must arrive during the call.
    // The spray has no collider of its own.
    Physics::notifyParticleCollision(*spray, *ball->getComponent<Collider>());
    EXPECT_THAT(ballLog->events, ElementsAre("Particle:Spray"));
    EXPECT_THAT(sprayLog->events, ElementsAre("Particle:Ball"));
}

TEST_F(TriggerTest, TheFixedStepIsIndependentOfTheFrameRate) {
    // Runs the same one-second fall in a new engine with the given frame time, and returns the
    // number of steps and the final height.
    auto fallAfterOneSecond = [this](float frameTime) {
        startEngine(fixtureDir("physics"), frameTime);
        GameObject* piece = makeObject("Piece", {0, 10, 0});
        addSphere(piece, 0.5f);
        piece->addComponent<Rigidbody>();
        engine->runSeconds(1);
        auto* world = engine->system<PhysicsWorld>();
        return std::make_pair(world->stepsRun(), piece->transform().position().y);
    };
    auto [steps60, y60] = fallAfterOneSecond(1.0f / 60);
    auto [steps25, y25] = fallAfterOneSecond(1.0f / 25);
    EXPECT_EQ(steps60, 50);
    // A frame of 1/25 s holds two steps of 0.02 s, so 25 frames give the same 50 steps as 60
    // shorter ones.
    EXPECT_EQ(steps25, 50);
    EXPECT_FLOAT_EQ(y60, y25);
    // The exact fall is 4.905. Moving in steps of 0.02 s can add about 9.81 * 0.02 / 2 = 0.1 to
    // it, which the tolerance allows for.
    EXPECT_NEAR(y60, 10 - 0.5f * 9.81f, 0.15f);
}

}  // namespace
}  // namespace sl::test
