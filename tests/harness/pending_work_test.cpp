// The engine's count of work still to come, which tells a dead end from a
// scene that is only waiting: routines, delayed calls, tweens on their way
// to an end and bodies still moving.
#include "platform/harness/affordances.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

class PendingWorkTest : public EngineTest {};

TEST_F(PendingWorkTest, EachKindCountsUntilItIsDone) {
    auto* probe = engine->createObject("Worker")->addComponent<Probe>();
    EXPECT_FALSE(pendingWork(*engine).any());
    EXPECT_EQ(pendingWork(*engine).describe(), "nothing");

    // No frame runs between these three starts and the count, so none of them can have finished
    // and each kind shows up exactly once.
    probe->startRoutine("waiter");
    probe->invoke("ping", 0.5f);
    tween::moveLocal(probe->transform(), {1, 0, 0}, 0.5f);
    PendingWork w = pendingWork(*engine);
    EXPECT_EQ(w.routines, 1);
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(w.tweens, 1);
    EXPECT_EQ(w.describe(), "1 routine, 1 delayed call, 1 tween");

    // This outlasts the 0.5 second call and tween by 0.7 seconds. The routine has to end within
    // the same time, as nothing here stops it.
    engine->runSeconds(1.2);
    EXPECT_FALSE(pendingWork(*engine).any()) << pendingWork(*engine).describe();
}

TEST_F(PendingWorkTest, EndlessTweensPausedTweensAndStoppedRoutinesAreNotPending) {
    auto* probe = engine->createObject("Decor")->addComponent<Probe>();
    // With -1 loops the tween has no last turn, so counting it would make a scene with such
    // decoration look busy for ever and hide a dead end.
    tween::scale(probe->transform(), 1.2f, 0.5f).loops(-1, LoopType::Yoyo);
    Tween paused = tween::moveLocal(probe->transform(), {1, 0, 0}, 0.5f);
    paused.pause();
    probe->startRoutine("waiter");
    probe->stopRoutine("waiter");
    engine->runFrames(2);
    EXPECT_FALSE(pendingWork(*engine).any()) << pendingWork(*engine).describe();
}

TEST_F(PendingWorkTest, AFallingBodyIsPendingUntilItSleepsOnTheFloor) {
    GameObject* floor = engine->createObject("Floor");
    // The floor has a collider but no Rigidbody, so the one moving body counted below is the box.
    floor->addComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* box = engine->createObject("Box");
    box->transform().setPosition({0, 2, 0});
    box->addComponent<BoxCollider>();
    box->addComponent<Rigidbody>();
    engine->runFrames(3);
    EXPECT_EQ(pendingWork(*engine).movingBodies, 1);
    // Long enough for the fall, the landing and the settling, since the count drops only once the
    // box is asleep.
    engine->runSeconds(8);
    EXPECT_EQ(pendingWork(*engine).movingBodies, 0);
}

}  // namespace
}  // namespace sl::test
