// Routines: when waits resume, what stops them.
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Checks when routines resume and what ends them, using the probe of the Start scene as their
// owner. A routine runs up to its first wait inside startRoutine, and after that it moves on only
// as the test steps frames. What it did is read from the shared journal, from vectors handed in by
// reference, or from the engine's count of routines for the probe. SetUp clears the journal again
// after loading, so the probe's own start-up entries do not mix with those of the routines.
class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
        loadScene("Start");
        probe = obj("Start Probe")->getComponent<Probe>();
        journal().clear();
    }
    Probe* probe = nullptr;
};

// A routine that records the frame of every step.
Routine stepLog(std::vector<int>& frames, float seconds, bool realtime) {
    // Recorded while startRoutine is still running, so this is the frame from which the wait is
    // counted.
    frames.push_back(Time::frameCount());
    co_await (realtime ? waitRealtime(seconds) : waitSeconds(seconds));
    frames.push_back(Time::frameCount());
}

struct WaitCase {
    float step;
    float seconds;
    // At least 1, because the test first steps one frame fewer than this.
    int framesToResume;
};

class WaitFrameTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrameTest, WaitResumesOnFirstFrameAtWhichItHasElapsed) {
    const WaitCase& c = GetParam();
    // The step is changed and a frame run before the routine starts, so the whole wait is counted
    // at the new step.
    engine->setFixedStep(c.step);
    frames(1);
    std::vector<int> seen;
    probe->startRoutine(stepLog(seen, c.seconds, false));
    frames(c.framesToResume - 1);
    ASSERT_EQ(seen.size(), 1u) << "still waiting one frame early";
    frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1] - seen[0], c.framesToResume);
}

// A wait ends on the first frame that reaches its length. At 60 frames a second 0.02 s needs two
// frames, as one gives only about 0.0167 s. A wait of zero still takes one frame.
INSTANTIATE_TEST_SUITE_P(
    Rates, WaitFrameTest,
    ::testing::Values(WaitCase{1.0f / 60, 1.0f, 60}, WaitCase{1.0f / 30, 1.0f, 30},
                      WaitCase{1.0f / 60, 0.5f, 30}, WaitCase{1.0f / 30, 0.1f, 3},
                      WaitCase{1.0f / 60, 0.0f, 1}, WaitCase{1.0f / 60, 0.02f, 2}));

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Time::setTimeScale(0);
    std::vector<int> game, real;
    probe->startRoutine(stepLog(game, 0.5f, false));
    probe->startRoutine(stepLog(real, 0.5f, true));
    // Thirty frames make half a second of real time, just enough for the second routine. The
    // single entry in the first vector is the one made at its start.
    frames(30);
    EXPECT_EQ(game.size(), 1u) << "game time stands still at scale 0";
    EXPECT_EQ(real.size(), 2u);
}

TEST_F(RoutineTest, FirstStepRunsAtOnceAndEachRoutineResumesOncePerFrame) {
    probe->startRoutine("countdown", 3);
    EXPECT_THAT(journal(), ElementsAre("Start Probe.countdown:3"));
    frames(1);
    EXPECT_EQ(journal().back(), "Start Probe.countdown:2");
    frames(2);
    EXPECT_EQ(journal().back(), "Start Probe.countdown:done");
}

TEST_F(RoutineTest, StopByNameEndsEveryInstanceOfThatName) {
    probe->startRoutine("countdown", 5);
    probe->startRoutine("countdown", 5);
    probe->startRoutine("waiter");
    EXPECT_EQ(engine->routines().countFor(*probe), 3);
    // Both countdowns end and the waiter stays, which takes the count from 3 to 1.
    probe->stopRoutine("countdown");
    EXPECT_EQ(engine->routines().countFor(*probe), 1);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingTheScriptDoesNot) {
    probe->startRoutine("waiter");
    probe->setEnabled(false);
    frames(60);
    EXPECT_EQ(journal().back(), "Start Probe.waiter:end@60");

    probe->setEnabled(true);
    probe->startRoutine("waiter");
    probe->gameObject().setActive(false);
    // Hiding the object drops the routine itself, so showing it again has nothing to resume.
    EXPECT_EQ(engine->routines().countFor(*probe), 0);
    probe->gameObject().setActive(true);
    frames(120);
    // Searching backwards from position 0 can match only at the start, so this says the last entry
    // does not begin with that text. The 120 frames are twice what the waiter needed above.
    EXPECT_NE(journal().back().rfind("Start Probe.waiter:end", 0), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    probe->gameObject().setActive(false);
    // The caller still gets a handle it can query; it simply reports that nothing is running.
    RoutineHandle h = probe->startRoutine("waiter");
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(log::contains("couldn't be started because the object \"Start Probe\" is inactive",
                              LogLevel::Warning));
}

Routine nested(std::vector<std::string>& order) {
    order.push_back("outer begins");
    // The outer routine stays suspended until the inner one has finished, so "outer ends" cannot
    // come before "inner ends".
    co_await [](std::vector<std::string>& o) -> Routine {
        o.push_back("inner begins");
        co_await nextFrame();
        o.push_back("inner ends");
    }(order);
    order.push_back("outer ends");
}

TEST_F(RoutineTest, AwaitingANestedRoutineContinuesAfterItFinishes) {
    std::vector<std::string> order;
    probe->startRoutine(nested(order));
    frames(3);
    EXPECT_THAT(order, ElementsAre("outer begins", "inner begins", "inner ends", "outer ends"));
}

// The reference is taken by value, so the routine keeps its own copy across the wait and can find
// out afterwards that the object is gone.
Routine failing(Ref<GameObject> missing) {
    co_await waitSeconds(0.1f);  // the object is destroyed at the end of this first frame
    missing->setActive(false);   // the object is gone: ends this routine only
    note("unreachable");
}

TEST_F(RoutineTest, ErrorInsideRoutineIsLoggedAndEndsOnlyThatRoutine) {
    GameObject* doomed = engine->createObject("Doomed");
    probe->startRoutine(failing(Ref<GameObject>(doomed)));
    probe->startRoutine("countdown", 2);
    destroy(doomed);
    // The failing routine wakes after about 6 of these frames, and the countdown has to reach its
    // end despite that error.
    frames(10);
    EXPECT_FALSE(log::contains("unreachable"));
    EXPECT_TRUE(log::contains("Probe.routine: reference to a missing object", LogLevel::Error));
    EXPECT_EQ(journal().back(), "Start Probe.countdown:done");
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    int checks = 0;
    bool ready = false;
    // The lambda object is gone once this statement ends, while the routine lives on. What it
    // needs is therefore passed as parameters, which the coroutine keeps, and not captured.
    probe->startRoutine([](int& n, bool& r) -> Routine {
        co_await waitUntil([&] {
            ++n;
            return r;
        });
        note("ready");
    }(checks, ready));
    EXPECT_EQ(checks, 0);
    frames(3);
    // One check for each frame stepped, and none at the start.
    EXPECT_EQ(checks, 3);
    ready = true;
    frames(1);
    EXPECT_EQ(journal().back(), "ready");
}

}  // namespace
}  // namespace sl::test
