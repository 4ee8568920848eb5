// Scene objects: lookups, deferred destroy, safe references, copies.
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/probe_scripts.h"

namespace sl::test {
namespace {

using ::testing::ElementsAre;

// Exercises finding, destroying, reparenting and copying scene objects in a running engine. SetUp
// loads the Lifecycle scene and runs a frame, so the start-up callbacks are over, then clears the
// journal so that later lists hold only what the test caused. Destroying a game object takes
// effect when the frame ends, so those tests destroy first, step a frame, and then look through a
// Ref or a new lookup, not through the old raw pointer.
class ObjectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal().clear();
        loadScene("Lifecycle");
        frames(1);
        journal().clear();
    }
};

TEST_F(ObjectsTest, SceneFieldsAreSetFromData) {
    Probe* linker = obj("Linker")->getComponent<Probe>();
    EXPECT_EQ(linker->target.get(), obj("Parent/Child"));
    ASSERT_TRUE(linker->buddy);
    EXPECT_EQ(linker->buddy->gameObject().name(), "Hidden");
    ASSERT_EQ(linker->items.size(), 3u);
    EXPECT_EQ(linker->items[0].get(), obj("Parent"));
    EXPECT_EQ(linker->items[1]->name(), "Hidden");
    // An entry without an object keeps its place in the list as an empty reference, which is why
    // the size above is 3 and not 2.
    EXPECT_FALSE(linker->items[2]);
    EXPECT_EQ(linker->counter, 3);
    EXPECT_FLOAT_EQ(linker->speed, 2.5f);
    EXPECT_TRUE(linker->flag);
    EXPECT_EQ(linker->offset, (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(linker->tint.r, 1.0f);
    // The expected alpha is 128/255, about 0.50196, so a plain 0.5 would miss the tolerance.
    EXPECT_NEAR(linker->tint.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(obj("Linker")->tag(), "Player");
}

TEST_F(ObjectsTest, FindByNamePathAndTagSeesOnlyActiveObjects) {
    EXPECT_EQ(find("Child"), &obj("Parent")->transform().child(0)->gameObject());
    EXPECT_NE(find("Parent/Child"), nullptr);
    EXPECT_EQ(find("/Child"), nullptr) << "a leading slash means a root";
    // Child does exist, so it is the parent part of the path that makes this fail.
    EXPECT_EQ(find("Other/Child"), nullptr);
    EXPECT_EQ(find("Hidden"), nullptr);
    EXPECT_EQ(findWithTag("Player"), obj("Linker"));
    EXPECT_EQ(obj("Parent")->transform().find("Child")->gameObject().name(), "Child");
}

TEST_F(ObjectsTest, FindReturnsTheEarliestCreatedOfSameNamedObjects) {
    GameObject* first = createObject("Twin");
    GameObject* second = createObject("Twin");
    EXPECT_EQ(find("Twin"), first);
    first->setActive(false);
    EXPECT_EQ(find("Twin"), second);
}

TEST_F(ObjectsTest, DestroyIsDeferredToTheEndOfTheFrameAndIdempotent) {
    GameObject* parent = obj("Parent");
    Ref<GameObject> child(obj("Parent/Child"));
    destroy(parent);
    // The second call must not queue a second round of callbacks. The exact list below would show
    // any repeat.
    destroy(parent);
    EXPECT_EQ(find("Parent"), parent) << "still there until the frame ends";
    EXPECT_TRUE(journal().empty());
    frames(1);
    EXPECT_EQ(find("Parent"), nullptr);
    EXPECT_FALSE(child) << "children go with their parent";
    EXPECT_THAT(journal(), ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                       "Child.OnDestroy"));
}

TEST_F(ObjectsTest, DelayedDestroyWaitsItsGameTime) {
    Ref<GameObject> parent(obj("Parent"));
    destroy(parent.get(), 0.5f);
    // Half a second is 30 frames at 60 a second. After 29 frames only about 0.483 s have passed,
    // so the object must still be there.
    frames(29);
    EXPECT_TRUE(parent);
    frames(1);
    EXPECT_FALSE(parent);
}

TEST_F(ObjectsTest, ReferencesReadAbsentAfterDestroyAndAfterSceneChange) {
    Probe* linker = obj("Linker")->getComponent<Probe>();
    Ref<Probe> keep(linker);
    Ref<GameObject> child = linker->target;
    destroy(child.get());
    frames(1);
    EXPECT_FALSE(linker->target);
    EXPECT_EQ(linker->target.get(), nullptr);
    // The two ways of reading a dead reference differ: get() gives null, while the arrow throws.
    EXPECT_THROW(linker->target->name(), MissingReference);

    engine->scenes().load("Other");
    frames(1);
    EXPECT_FALSE(keep);
    EXPECT_EQ(find("Linker"), nullptr);
}

TEST_F(ObjectsTest, ScriptMemoryOutlivesItsObjectWhileACallbackHoldsIt) {
    // The shared pointer keeps the memory alive after the scene has dropped the script. Without it
    // the raw probe pointer below would not be valid once the frame has run.
    std::shared_ptr<Object> held = obj("Linker")->getComponent<Probe>()->shared_from_this();
    auto* probe = static_cast<Probe*>(held.get());
    engine->scenes().load("Other");
    frames(1);
    EXPECT_TRUE(probe->isDestroyed());
    probe->counter = 9;  // a late callback writing a plain field is safe
    EXPECT_EQ(probe->counter, 9);
}

TEST_F(ObjectsTest, RemovedComponentStopsAtOnceButFieldsStayReadableThisFrame) {
    Probe* linker = obj("Linker")->getComponent<Probe>();
    linker->logUpdates = true;
    destroy(linker);
    // Unlike a game object, a destroyed component disappears from getComponent at once. The raw
    // pointer is read only before the frame is stepped.
    EXPECT_TRUE(linker->isRemoved());
    EXPECT_EQ(linker->counter, 3);
    EXPECT_EQ(obj("Linker")->getComponent<Probe>(), nullptr);
    frames(1);
    EXPECT_THAT(journal(), ElementsAre("Linker.OnDisable", "Linker.OnDestroy"))
        << "no Update after removal";
}

TEST_F(ObjectsTest, ReparentingKeepsWorldPoseAndAppendsAsLastChild) {
    GameObject* a = createObject("A");
    GameObject* b = createObject("B");
    a->transform().setLocalPosition({1, 2, 3});
    a->transform().setLocalScale({2, 2, 2});
    b->transform().setLocalPosition({5, 0, 0});
    b->transform().setLocalEulerAngles({0, 90, 0});
    // Extra takes child index 0, so finding b at index 1 proves that a new child is added at the
    // end.
    GameObject* extra = createObject("Extra");
    extra->transform().setParent(&a->transform());
    b->transform().setParent(&a->transform());
    EXPECT_EQ(a->transform().child(1), &b->transform());
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
    // The world x of 5 is kept by solving for the local one: (5 - 1) / 2 = 2, from a's position 1
    // and scale 2. In the same way b's local scale has to halve for its world scale to stay 1.
    EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-5);
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-5);
    EXPECT_NEAR(angleBetween(b->transform().rotation(), Quat::euler({0, 90, 0})), 0, 1e-3);

    // The second argument turns off keeping the world pose. The local x of 2 is left as it is and,
    // with no parent, becomes the world x.
    b->transform().setParent(nullptr, false);
    EXPECT_NEAR(b->transform().position().x, 2, 1e-5) << "keeping the local pose moves it";
}

TEST_F(ObjectsTest, ReparentingUnderAHiddenParentDisablesAndBackEnables) {
    GameObject* late = createObject("Late");
    late->addComponent<Probe>();
    obj("Linker")->setActive(false);
    GameObject* hiddenParent = obj("Parent");
    hiddenParent->setActive(false);
    // Drops the entries from adding the probe and from hiding Linker and Parent, so that only the
    // effect of reparenting is listed.
    journal().clear();
    late->transform().setParent(&hiddenParent->transform());
    EXPECT_THAT(journal(), ElementsAre("Late.OnDisable"));
    // Late's own active flag was never changed, so leaving the hidden parent is enough to enable
    // it again, with no second Awake.
    late->transform().setParent(nullptr);
    EXPECT_THAT(journal(), ElementsAre("Late.OnDisable", "Late.OnEnable"));
}

TEST_F(ObjectsTest, TemplatesInstancesOverridesAndNumberedCopies) {
    loadScene("Templates");
    GameObject* big = find("Big Bead");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(find("Big Bead/Shine"), nullptr) << "override hid the shine";
    // The copies are numbered from 1 and spaced 0.5 apart, so bead1 sits at x 0 and bead5 at x 2.
    for (int i = 1; i <= 5; ++i) {
        GameObject* bead = find("bead" + std::to_string(i));
        ASSERT_NE(bead, nullptr) << i;
        EXPECT_FLOAT_EQ(bead->transform().localPosition().x, 0.5f * (i - 1));
        EXPECT_FLOAT_EQ(bead->transform().localPosition().y, 1.0f);
        // A reference inside the template points into each copy.
        EXPECT_EQ(bead->getComponent<Probe>()->target.get(),
                  &bead->transform().child(0)->gameObject());
    }
    EXPECT_EQ(find("bead6"), nullptr);
}

TEST_F(ObjectsTest, InstantiateCopiesChildrenComponentsAndInnerReferences) {
    GameObject* copy = instantiateResource("Bead");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Bead");
    Probe* p = copy->getComponent<Probe>();
    EXPECT_EQ(p->target.get(), &copy->transform().child(0)->gameObject());
    // Copying a copy: the inner reference must now point at the child of the second object, not at
    // the child of the one it was copied from.
    GameObject* second = instantiate(*copy);
    EXPECT_EQ(second->getComponent<Probe>()->target.get(),
              &second->transform().child(0)->gameObject());
    // An unknown resource gives null and a logged error, not an exception, so callers have to test
    // the result.
    EXPECT_EQ(instantiateResource("NoSuchThing"), nullptr);
    EXPECT_TRUE(log::contains("No stored resource \"NoSuchThing\"", LogLevel::Error));
}

}  // namespace
}  // namespace sl::test
