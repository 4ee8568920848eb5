// Messages, delayed and repeating calls, and removal cancelling them.
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Checks calls made to scripts by method name: messages sent at once, calls delayed or repeated by
// the clock, and work posted from other threads. The fixture loads a scene and finds its probe
// script, whose handlers write to a shared journal or raise a counter. Tests trigger calls, step
// whole frames and then read the journal, the counter or the log. Time moves by a fixed step per
// frame, so the number of calls that are due can be worked out exactly. The last test destroys a
// script from inside its own repeating call.
class CallsByNameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
        loadScene("Start");
        probe = obj("Start Probe")->getComponent<Probe>();
        // Loading the scene writes entries of its own. Clearing them lets the tests compare the
        // whole journal with what their own calls wrote.
        journal().clear();
    }
    Probe* probe = nullptr;
};

// One message and the single journal entry its handler must write.
struct MessageCase {
    const char* method;
    Value arg;
    const char* expected;
};

TEST_F(CallsByNameTest, MessagesReachHandlersWithEachArgumentKind) {
    GameObject* other = engine->createObject("Other");
    const MessageCase cases[] = {
        {"ping", Value{}, "Start Probe.ping"},
        {"ping", Value{7}, "Start Probe.ping"},  // a handler without parameter ignores it
        {"takeText", Value{"7"}, "Start Probe.text:7"},
        {"takeInt", Value{-1}, "Start Probe.int:-1"},
        {"takeFloat", Value{2.5f}, "Start Probe.float:2.500000"},
        {"takeFloat", Value{3}, "Start Probe.float:3.000000"},  // ints widen to float
        {"takeBool", Value{true}, "Start Probe.bool:true"},
        {"takeObject", Value{other}, "Start Probe.object:Other"},
    };
    for (const MessageCase& c : cases) {
        journal().clear();
        // The return value is the number of handlers reached, so 1 also shows that the message was
        // not delivered twice.
        EXPECT_EQ(probe->gameObject().sendMessage(c.method, c.arg), 1) << c.method;
        EXPECT_THAT(journal(), ElementsAre(c.expected)) << c.method;
    }
}

TEST_F(CallsByNameTest, MessageWithoutHandlerOrToHiddenObjectDoesNothing) {
    EXPECT_EQ(probe->gameObject().sendMessage("noSuchHandler"), 0);
    probe->gameObject().setActive(false);
    EXPECT_EQ(probe->gameObject().sendMessage("ping"), 0);
    // Hiding the object may write an OnDisable entry of its own. Either way the last entry must
    // not come from ping.
    EXPECT_TRUE(journal().empty() || journal().back() == "Start Probe.OnDisable");
    // A message nobody handles is not an error, so it leaves no trace in the log.
    EXPECT_FALSE(log::contains("noSuchHandler"));
}

TEST_F(CallsByNameTest, MessageWithWrongArgumentKindIsLoggedNotFatal) {
    probe->gameObject().sendMessage("takeInt", Value{"seven"});
    EXPECT_TRUE(
        log::contains("Probe.takeInt: takeInt expects int, got \"seven\"", LogLevel::Error));
}

TEST_F(CallsByNameTest, MessageToRoutineStartsIt) {
    probe->gameObject().sendMessage("countdown", Value{2});
    // The routine runs up to its first wait inside sendMessage, so its first entry is there before
    // any frame has passed.
    EXPECT_THAT(journal(), ElementsAre("Start Probe.countdown:2"));
    frames(2);
    EXPECT_EQ(journal().back(), "Start Probe.countdown:done");
}

TEST_F(CallsByNameTest, FailingHandlerLogsScriptAndOperationAndEndsOnlyThatCall) {
    probe->gameObject().sendMessage("touchMissing");
    EXPECT_TRUE(
        log::contains("Probe.touchMissing: reference to a missing object", LogLevel::Error));
    // Shows that the failed call left the script working and its object still reachable by
    // messages.
    probe->gameObject().sendMessage("ping");
    EXPECT_EQ(journal().back(), "Start Probe.ping");
}

TEST_F(CallsByNameTest, OutOfRangeListIndexIsLoggedAndEndsOnlyThatCall) {
    // With one item in the list, 0 is the only valid index, and the calls below try the index on
    // either side of it.
    probe->items.push_back(Ref<GameObject>(&probe->gameObject()));
    probe->gameObject().sendMessage("readItem", Value{0});
    probe->gameObject().sendMessage("readItem", Value{-1});
    probe->gameObject().sendMessage("readItem", Value{1});
    EXPECT_THAT(journal(), ElementsAre("item Start Probe"));
    EXPECT_TRUE(log::contains("Probe.readItem: index -1 out of range (list of 1)"));
    EXPECT_TRUE(log::contains("Probe.readItem: index 1 out of range (list of 1)"));
}

TEST_F(CallsByNameTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker(
        [&] { engine->postToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the work has certainly been posted, so the check that follows shows it was
    // queued and not run on the worker. A default thread id belongs to no thread.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id());
    frames(1);
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(CallsByNameTest, DelayedCallRunsOnceWhenDue) {
    probe->invoke("tick", 0.5f);
    EXPECT_TRUE(probe->isInvoking("tick"));
    // Half a second is 30 frames of 1/60 s. After 29 frames, about 0.483 s, the call must not have
    // run yet.
    frames(29);
    EXPECT_EQ(probe->counter, 0);
    frames(1);
    EXPECT_EQ(probe->counter, 1);
    frames(60);
    EXPECT_EQ(probe->counter, 1);
    EXPECT_FALSE(probe->isInvoking("tick"));
}

struct RepeatCase {
    float step;
    float interval;
    int frames;
    int expectedCalls;
};

class RepeatTest : public CallsByNameTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, RepeatingCallCatchesUpWhenSeveralAreDue) {
    const RepeatCase& c = GetParam();
    // Fixes the time each frame adds, which makes the expected counts independent of the machine's
    // speed.
    engine->setFixedStep(c.step);
    probe->invokeRepeating("tick", 0, c.interval);
    frames(c.frames);
    EXPECT_EQ(probe->counter, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(Rates, RepeatTest,
                         ::testing::Values(
                             // 0.02 s at 60 Hz: 1 + floor(1.0 / 0.02) calls in one second.
                             RepeatCase{1.0f / 60, 0.02f, 60, 51},
                             // At 10 Hz several are due in each frame; all of them run.
                             RepeatCase{0.1f, 0.02f, 10, 51}, RepeatCase{1.0f / 30, 0.4f, 30, 3}));

TEST_F(CallsByNameTest, CancelByNameStopsEveryCallOfThatName) {
    probe->invokeRepeating("tick", 0.1f, 0.1f);
    probe->invoke("tick", 0.2f);
    probe->invoke("ping", 0.2f);
    // Cancels the repeating and the single call together, while the pending ping of the same
    // script still runs.
    probe->cancelInvoke("tick");
    frames(30);
    EXPECT_EQ(probe->counter, 0);
    EXPECT_EQ(journal().back(), "Start Probe.ping");
}

// Removes itself from inside a repeating call once its counter reaches 3.
class SelfRemover : public Script {
public:
    // Binding the method by name is what lets invokeRepeating find it.
    static void describe(ClassBuilder<SelfRemover>& c) { SL_BIND(c, step); }
    void step() {
        ++steps;
        if (steps == 3)
            destroy(this);
    }
    void Update() override { ++updates; }
    int steps = 0;
    int updates = 0;
};
SL_REGISTER(SelfRemover);

TEST_F(CallsByNameTest, RemovalCancelsCallsAndRoutinesInTheSameFrame) {
    // At 10 Hz with a 0.02 s interval, five calls are due each frame: the
    // removal in the third must stop the fourth and fifth at once.
    engine->setFixedStep(0.1f);
    auto* s = obj("Start Probe")->addComponent<SelfRemover>();
    // Held so its fields can be read after the frame in which it is destroyed.
    std::shared_ptr<Object> hold = s->shared_from_this();
    // The first calls fall at 0.05, 0.07 and 0.09 s, so the third, which destroys the script,
    // comes within the first frame of 0.1 s.
    s->invokeRepeating("step", 0.05f, 0.02f);
    // The script is passed as a parameter and not captured. A coroutine keeps its parameters in
    // its own frame, whereas captures live in the lambda object, which is gone once this statement
    // ends.
    s->startRoutine([](SelfRemover& r) -> Routine {
        while (true) {
            co_await nextFrame();
            note("routine after " + std::to_string(r.steps));
        }
    }(*s));
    frames(1);
    EXPECT_EQ(s->steps, 3);
    EXPECT_TRUE(s->isRemoved());
    EXPECT_FALSE(s->isInvoking("step"));
    EXPECT_EQ(engine->routines().countFor(*s), 0);
    for (const std::string& entry : journal()) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(entry.rfind("routine after", 0), std::string::npos)
            << "the routine was due later in the same frame";
    }
    EXPECT_EQ(obj("Start Probe")->getComponent<SelfRemover>(), nullptr);
}

}  // namespace
}  // namespace sl::test
