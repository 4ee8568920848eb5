// The transform change flag: what sets it, what does not, and that only a
// script clears it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "tests/physics/physics_test_support.h"

namespace sl::test {
namespace {

// Counts the frames on which its object had moved since it last looked,
// clearing the flag each time, as the game's "did it move" checks do.
class MoveWatcher : public Script {
public:
    int movedFrames = 0;
    void Update() override {
        // However many changes a frame brings, they add one to the count, because the flag is only
        // read here and then cleared.
        if (transform().hasChanged)
            ++movedFrames;
        transform().hasChanged = false;
    }
};
SL_REGISTER(MoveWatcher);

class TransformChangeTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        loadScene("Flat");
        parent = &makeObject("Parent", {0, 5, 0})->transform();
        child = &makeObject("Child", {1, 5, 0})->transform();
        // Reparenting keeps the world position, so the child's local position becomes {1, 0, 0}
        // under a parent at {0, 5, 0}.
        child->setParent(parent);
        other = &makeObject("Other", {3, 5, 0})->transform();
        frames(1);
        // Placing and parenting the objects are changes too. The flags are cleared last so that
        // each test starts with all three false.
        for (Transform* t : {parent, child, other})
            t->hasChanged = false;
    }
    // These point into the scene built by the latest SetUp and are replaced whenever it runs
    // again.
    Transform* parent = nullptr;
    Transform* child = nullptr;
    Transform* other = nullptr;
};

struct ChangeCase {
    const char* story;
    std::function<void(Transform& parent, Transform& child, Transform& other)> act;
    // The flags expected right after the act. The third object takes part in some cases, but its
    // flag is not checked.
    bool parentChanged;
    bool childChanged;
};

TEST_F(TransformChangeTest, SetByRealChangesOfThisTransformOrAnAncestorOnly) {
    // Most rows pair a real change with a write of the value already there: zero angles and a
    // scale of 1 are what the parent starts with. Leaving the parent counts for the child although
    // it stays at {1, 5, 0} in the world, since its local position goes from {1, 0, 0} to {1, 5,
    // 0}.
    const ChangeCase cases[] = {
        {"a new local position", [](Transform& p, Transform&, Transform&) { p.setLocalPosition({0, 6, 0}); },
         true, true},
        {"the same local position again",
         [](Transform& p, Transform&, Transform&) { p.setLocalPosition(p.localPosition()); }, false, false},
        {"the same world position again",
         [](Transform&, Transform& c, Transform&) { c.setPosition(c.position()); }, false, false},
        {"a turn", [](Transform& p, Transform&, Transform&) { p.setLocalEulerAngles({0, 30, 0}); }, true, true},
        {"the same angles again",
         [](Transform& p, Transform&, Transform&) { p.setLocalEulerAngles({0, 0, 0}); }, false, false},
        {"the same rotation again",
         [](Transform& p, Transform&, Transform&) { p.setLocalRotation(p.localRotation()); }, false, false},
        {"a new scale", [](Transform& p, Transform&, Transform&) { p.setLocalScale({2, 2, 2}); }, true, true},
        {"the same scale again", [](Transform& p, Transform&, Transform&) { p.setLocalScale({1, 1, 1}); },
         false, false},
        {"only the child moves", [](Transform&, Transform& c, Transform&) { c.translate({0, 1, 0}); }, false,
         true},
        {"the child leaves its parent", [](Transform&, Transform& c, Transform&) { c.setParent(nullptr); },
         false, true},
        {"the child is put under its own parent again",
         [](Transform& p, Transform& c, Transform&) { c.setParent(&p); }, false, false},
        {"another object joins the parent",
         [](Transform& p, Transform&, Transform& o) { o.setParent(&p); }, false, false},
    };
    for (const ChangeCase& c : cases) {
        // Each case gets a fresh scene, so a flag or pose left by one row cannot reach the next.
        // The test framework also calls SetUp before the loop and TearDown after it, so both have
        // to bear being called twice in a row.
        SetUp();
        c.act(*parent, *child, *other);
        EXPECT_EQ(parent->hasChanged, c.parentChanged) << c.story << " (parent)";
        EXPECT_EQ(child->hasChanged, c.childChanged) << c.story << " (child)";
        // Three idle frames follow, and the parent's flag must read the same as before, whether it
        // was set or not.
        frames(3);
        EXPECT_EQ(parent->hasChanged, c.parentChanged) << c.story << ": the engine never clears it";
        TearDown();
    }
}

TEST_F(TransformChangeTest, ATweenSetsItOnEachFrameItMovesAndNotAfter) {
    auto* watcher = parent->gameObject().addComponent<MoveWatcher>();
    // Each watcher clears only the flag of its own transform, so the parent's watcher cannot hide
    // a move from the child's. That is why the two counts can be compared.
    auto* childWatcher = child->gameObject().addComponent<MoveWatcher>();
    tween::moveLocal(*parent, {0, 8, 0}, 0.5f);
    // One second is twice the length of the tween, so it has certainly ended before the count is
    // stored below.
    engine->runSeconds(1.0);
    // The tween writes on about 30 frames; the first and last frames of a
    // tween may write the value it already has.
    EXPECT_NEAR(watcher->movedFrames, 30, 2);
    EXPECT_EQ(childWatcher->movedFrames, watcher->movedFrames) << "the child moves with it";
    const int moved = watcher->movedFrames;
    engine->runSeconds(0.5);
    EXPECT_EQ(watcher->movedFrames, moved) << "a finished tween moves nothing";
}

TEST_F(TransformChangeTest, PhysicsSetsItWhileABodyFallsAndNotOnceItRests) {
    // The floor is 1 thick and centred at -0.5, which puts its top at y 0. The piece starts at y 2
    // and its underside at 1.75, leaving room to fall during the first half second.
    GameObject* floor = makeObject("Floor", {0, -0.5f, 0});
    addBox(floor, {10, 1, 10});
    GameObject* piece = makeObject("Piece", {0, 2, 0});
    addBox(piece, {0.5f, 0.5f, 0.5f});
    piece->addComponent<Rigidbody>();
    // Added to the falling piece itself, so it counts the poses that physics writes back to this
    // transform.
    auto* watcher = piece->addComponent<MoveWatcher>();
    engine->runSeconds(0.5);
    // Half a second is about 30 frames. Asking for 25 leaves room for a few at the start that
    // bring no movement.
    EXPECT_GE(watcher->movedFrames, 25) << "falling";
    engine->runSeconds(6);  // lands and falls asleep
    // The count is stored only after the long wait, so bounces and settling are already in it. Any
    // change in the next second would mean that a resting body still sets the flag.
    const int moved = watcher->movedFrames;
    engine->runSeconds(1);
    EXPECT_EQ(watcher->movedFrames, moved) << "a resting body does not count as moving";
}

}  // namespace
}  // namespace sl::test
