// When the engine calls Awake, OnEnable, Start, OnDisable and OnDestroy.
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Checks the order of lifecycle callbacks by reading a journal that the probe scripts write to as
// the engine calls them. Each test loads the Lifecycle scene, makes one kind of change, steps
// frames where the callback is due on a frame, and compares the list that results. The comparisons
// are exact, so an extra callback fails a test just as a missing one does, and the journal has to
// be cleared whenever earlier entries are no longer of interest.
class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
    }
};

TEST_F(LifecycleTest, LoadAwakensActiveObjectsInFileOrderAndStartsOnFirstFrame) {
    loadScene("Lifecycle");
    EXPECT_THAT(journal(), ElementsAre("Parent.Awake", "Parent.OnEnable", "Child.Awake",
                                       "Child.OnEnable", "Linker.Awake", "Linker.OnEnable"));
    // Start is missing from the load list above, which shows it waits for a frame. Clearing here
    // leaves only what that frame adds.
    journal().clear();
    frames(1);
    EXPECT_THAT(journal(), ElementsAre("Parent.Start", "Child.Start", "Linker.Start"));
}

TEST_F(LifecycleTest, LateActivationAwakensAndStartsBeforeFirstUpdate) {
    loadScene("Lifecycle");
    frames(1);
    journal().clear();
    GameObject* linker = obj("Linker");
    // A hidden object cannot be found by name, so it is reached through the reference the scene
    // stored in Linker.
    Probe* hiddenProbe = linker->getComponent<Probe>()->buddy.get();
    ASSERT_NE(hiddenProbe, nullptr);
    hiddenProbe->logUpdates = true;
    hiddenProbe->gameObject().setActive(true);
    EXPECT_THAT(journal(), ElementsAre("Hidden.Awake", "Hidden.OnEnable"));
    frames(1);
    EXPECT_THAT(journal(),
                ElementsAre("Hidden.Awake", "Hidden.OnEnable", "Hidden.Start", "Hidden.Update"));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingDoesNotAwakeAgain) {
    loadScene("Lifecycle");
    frames(1);
    journal().clear();
    GameObject* parent = obj("Parent");
    parent->setActive(false);
    // No frame is stepped before this check: setActive makes the calls itself, parent before
    // child.
    EXPECT_THAT(journal(), ElementsAre("Parent.OnDisable", "Child.OnDisable"));
    EXPECT_EQ(obj("Child"), nullptr) << "hidden objects are not found by name";
    journal().clear();
    parent->setActive(true);
    frames(1);
    EXPECT_THAT(journal(), ElementsAre("Parent.OnEnable", "Child.OnEnable"));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    loadScene("Lifecycle");
    frames(1);
    journal().clear();
    auto* p = obj("Parent")->addComponent<Probe>();
    p->label = "Added";  // set after Awake, so Awake reports the object's name
    EXPECT_THAT(journal(), ElementsAre("Parent.Awake", "Parent.OnEnable"));
    frames(1);
    EXPECT_EQ(journal().back(), "Added.Start");
}

TEST_F(LifecycleTest, DisabledScriptIsAwakenedButNotStartedUntilEnabled) {
    loadScene("Lifecycle");
    frames(1);
    journal().clear();
    auto* fresh = obj("Child")->addComponent<Probe>();
    fresh->label = "Fresh";
    fresh->setEnabled(false);
    frames(2);
    // Awake and OnEnable ran inside addComponent, before the label was set, hence the name Child.
    // Two frames then pass without a Fresh.Start.
    EXPECT_THAT(journal(), ElementsAre("Child.Awake", "Child.OnEnable", "Fresh.OnDisable"));
    journal().clear();
    fresh->setEnabled(true);
    frames(1);
    EXPECT_THAT(journal(), ElementsAre("Fresh.OnEnable", "Fresh.Start"));
}

TEST_F(LifecycleTest, SceneUnloadDisablesThenDestroysEveryLiveScript) {
    loadScene("Lifecycle");
    frames(1);
    journal().clear();
    engine->scenes().load("Other");
    EXPECT_TRUE(journal().empty()) << "loads wait for the end of the frame";
    frames(1);
    // The old scene goes root by root: Parent's whole tree is disabled, then destroyed, before
    // Linker is touched. The new scene wakes in the same frame, but its Start is not yet due.
    EXPECT_THAT(journal(), ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                       "Child.OnDestroy", "Linker.OnDisable", "Linker.OnDestroy",
                                       "Other Probe.Awake", "Other Probe.OnEnable"))
        << "the hidden probe never woke, so it gets no OnDestroy";
}

}  // namespace
}  // namespace sl::test
