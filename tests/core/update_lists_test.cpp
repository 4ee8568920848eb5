// Which scripts get Update and LateUpdate, and in what order: only those
// whose class overrides the callback, only while enabled, always in the
// order they were created, with a throw logged and the frame carried on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/class_info.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Each probe script writes its object's name and the callback's name to the shared journal, so one
// frame's journal shows who was called, in what order and in which pass. The tests compare that
// journal with the exact sequence they expect.
class BothCallbacks : public Script {
public:
    void Update() override { note(gameObject().name() + ".Update"); }
    void LateUpdate() override { note(gameObject().name() + ".LateUpdate"); }
};
class UpdateOnly : public Script {
public:
    void Update() override { note(gameObject().name() + ".Update"); }
};
class LateOnly : public Script {
public:
    void LateUpdate() override { note(gameObject().name() + ".LateUpdate"); }
};
class NeitherCallback : public Script {};
// Overrides nothing itself; its Update comes from UpdateOnly, so a check that looked only at the
// class's own members would miss it.
class InheritsUpdate : public UpdateOnly {};
// Leaves no journal entry, because it throws before noting anything; its trace is the error in the
// log.
class ThrowsInUpdate : public Script {
public:
    void Update() override { throw std::runtime_error("boom"); }
};
// Enables its target from inside the Update pass.
class EnablesInUpdate : public Script {
public:
    Component* target = nullptr;
    void Update() override {
        note(gameObject().name() + ".Update");
        // The target is null during the set-up frames, when this script only notes its own call.
        if (target)
            target->setEnabled(true);
        // Cleared after one use, so the frames that follow run without another enable.
        target = nullptr;
    }
};

class UpdateListsTest : public EngineTest {
protected:
    template <class T>
    T* add(const std::string& name) {
        // Each script gets an object of its own, so the order of the add calls is the creation
        // order the tests expect.
        return engine->createObject(name)->addComponent<T>();
    }
    std::vector<std::string> oneFrame() {
        // Emptied first, so the result holds the calls of this one frame and none from earlier
        // ones.
        journal().clear();
        frames(1);
        return journal();
    }
};

TEST_F(UpdateListsTest, OnlyClassesThatOverrideACallbackAreListedForIt) {
    struct Case {
        const char* what;
        const ClassInfo& info;
        bool update, lateUpdate;
    };
    const std::vector<Case> cases = {
        {"both", classInfoOf<BothCallbacks>(), true, true},
        {"update only", classInfoOf<UpdateOnly>(), true, false},
        {"late only", classInfoOf<LateOnly>(), false, true},
        {"neither", classInfoOf<NeitherCallback>(), false, false},
        {"through a base", classInfoOf<InheritsUpdate>(), true, false},
        {"not a script", classInfoOf<Canvas>(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.info.hasUpdate, c.update);
        EXPECT_EQ(c.info.hasLateUpdate, c.lateUpdate);
    }
}

TEST_F(UpdateListsTest, CallsFollowCreationOrderThroughDisableAndEnable) {
    auto* a = add<BothCallbacks>("A");
    auto* b = add<UpdateOnly>("B");
    auto* c = add<LateOnly>("C");
    // Created between C and D, yet it must not show up in the journal or disturb the order around
    // it.
    add<NeitherCallback>("N");
    auto* d = add<BothCallbacks>("D");
    // The whole Update pass comes before the first LateUpdate, so A's two calls are not adjacent.
    EXPECT_THAT(oneFrame(), ElementsAre("A.Update", "B.Update", "D.Update", "A.LateUpdate",
                                        "C.LateUpdate", "D.LateUpdate"));
    b->setEnabled(false);
    c->setEnabled(false);
    // A is stopped through its object and B and C through the component; both ways must silence a
    // script.
    a->gameObject().setActive(false);
    EXPECT_THAT(oneFrame(), ElementsAre("D.Update", "D.LateUpdate"));
    // Enabled again in another order, after the lists were compacted.
    d->setEnabled(false);
    // The scripts come back in the order C, D, A, B. A list that appended on enable would run
    // Update as D, A, B instead of A, B, D.
    c->setEnabled(true);
    d->setEnabled(true);
    a->gameObject().setActive(true);
    b->setEnabled(true);
    EXPECT_THAT(oneFrame(), ElementsAre("A.Update", "B.Update", "D.Update", "A.LateUpdate",
                                        "C.LateUpdate", "D.LateUpdate"));
    // Disabled and enabled again within one frame keeps its place too.
    b->setEnabled(false);
    // No frame runs between the two calls, so B must end up neither listed twice nor moved behind
    // D.
    b->setEnabled(true);
    EXPECT_THAT(oneFrame(), ElementsAre("A.Update", "B.Update", "D.Update", "A.LateUpdate",
                                        "C.LateUpdate", "D.LateUpdate"));
}

TEST_F(UpdateListsTest, AScriptEnabledDuringThePassIsVisitedOnceAndKeepsItsPlace) {
    auto* earlier = add<UpdateOnly>("Earlier");
    auto* enabler = add<EnablesInUpdate>("Enabler");
    add<UpdateOnly>("Later");
    oneFrame();
    earlier->setEnabled(false);
    oneFrame();  // compacts the list: Earlier must be put back in order
    // Earlier sits before Enabler in creation order, so it goes back into the list ahead of the
    // entry being run, and the entries from there on may shift under the pass.
    enabler->target = earlier;
    std::vector<std::string> frame = oneFrame();
    // A shifted entry could be run twice or skipped, hence the exact counts. Whether Earlier
    // itself runs in this frame is left open.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Later.Update"), 1);
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Enabler.Update"), 1);
    EXPECT_THAT(oneFrame(), ElementsAre("Earlier.Update", "Enabler.Update", "Later.Update"));
}

TEST_F(UpdateListsTest, AThrowIsLoggedAndTheFrameGoesOn) {
    add<UpdateOnly>("Before");
    add<ThrowsInUpdate>("Thrower");
    add<UpdateOnly>("After");
    EXPECT_THAT(oneFrame(), ElementsAre("Before.Update", "After.Update"));
    EXPECT_TRUE(log::contains("Update: boom", LogLevel::Error));
}

TEST_F(UpdateListsTest, DestroyedScriptsLeaveTheLists) {
    auto* a = add<BothCallbacks>("A");
    add<BothCallbacks>("B");
    destroy(&a->gameObject());  // takes effect at the end of the frame
    // The removal happens during this frame, so its calls are not checked; the next frame is the
    // first that must be free of A.
    oneFrame();
    EXPECT_THAT(oneFrame(), ElementsAre("B.Update", "B.LateUpdate"));
    // A script added after a removal joins at the end, behind B, in both passes.
    add<BothCallbacks>("C");
    EXPECT_THAT(oneFrame(), ElementsAre("B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"));
}

}  // namespace
}  // namespace sl::test
