// Tweens made from scripts: end values of every kind, loops, the delayed
// start capture, coexisting and single-axis tweens, control by target and
// silent death.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/tween/tween_system.h"
#include "tests/tween/tween_fixture.h"

namespace sl::test {
namespace {

using TweenTest = TweenTestBase;

// A bare component that value tweens can belong to.
struct Holder : Component {};

// Records what a transform reads in Update and in LateUpdate.
struct Watcher : Script {
    // Read without a null check, so it must be set before the next frame runs.
    Transform* target = nullptr;
    // Starts at -1 so that a reading of 0 proves Update ran.
    float seenInUpdate = -1;
    float seenInLateUpdate = -1;
    void Update() override { seenInUpdate = target->localPosition().x; }
    void LateUpdate() override { seenInLateUpdate = target->localPosition().x; }
};

struct EndCase {
    const char* name;
    // Starts the tween and returns its handle, so the loop can add the ease and the callback to
    // any kind.
    std::function<Tween(Transform&)> make;
    std::function<void(Transform&)> check;
};

TEST_F(TweenTest, EveryTransformKindLandsExactlyOnItsTarget) {
    // The expected values rest on the loop's set-up: a parent at x = 10 and a target at local x =
    // 1, so world x starts at 11.
    const EndCase cases[] = {
        {"moveLocal",
         [](Transform& t) {
             return tween::moveLocal(t, {1, 2, 3}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 3}));
         }},
        {"moveLocalY", [](Transform& t) { return tween::moveLocalY(t, 5, 0.5f); },
         [](Transform& t) {
             // The x of 1 is the starting value, which a y tween must leave alone.
             EXPECT_EQ(t.localPosition(), (Vec3{1, 5, 0}));
         }},
        {"move (world, under a moved parent)",
         [](Transform& t) {
             return tween::move(t, {7, 0, 0}, 0.5f);
         },
         [](Transform& t) {
             expectNear(t.position(), {7, 0, 0});
         }},
        {"moveZ", [](Transform& t) { return tween::moveZ(t, -2, 0.5f); },
         [](Transform& t) {
             // World x stays at 10 + 1 while only z moves.
             expectNear(t.position(), {11, 0, -2});
         }},
        {"jumpLocal",
         [](Transform& t) {
             return tween::jumpLocal(t, {-3, 0, 1}, 2, 3, 0.5f);
         },
         [](Transform& t) {
             expectNear(t.localPosition(), {-3, 0, 1});
         }},
        {"jump (world, under a moved parent)",
         [](Transform& t) {
             return tween::jump(t, {7, 1, 0}, 2, 3, 0.5f);
         },
         [](Transform& t) {
             expectNear(t.position(), {7, 1, 0});
         }},
        {"rotateLocal keeps the given angles",
         [](Transform& t) {
             return tween::rotateLocal(t, {0, 270, 0}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localEulerAngles(), (Vec3{0, 270, 0}));
         }},
        {"rotate (world)",
         [](Transform& t) {
             return tween::rotate(t, {0, 0, 90}, 0.5f);
         },
         [](Transform& t) {
             // Compares the angle between the rotations, since one rotation can be written with
             // different numbers.
             EXPECT_NEAR(angleBetween(t.rotation(), Quat::euler({0, 0, 90})), 0, 0.05f);
         }},
        {"rotateLocalBy adds",
         [](Transform& t) {
             t.setLocalEulerAngles({0, 30, 0});
             return tween::rotateLocalBy(t, {0, 360, 0}, 0.5f);
         },
         [](Transform& t) {
             // 30 + 360 must read 390: angles wrapped to a single turn would give 30 and hide the
             // full spin.
             expectNear(t.localEulerAngles(), {0, 390, 0});
         }},
        {"scale vector",
         [](Transform& t) {
             return tween::scale(t, {2, 3, 4}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localScale(), (Vec3{2, 3, 4}));
         }},
        {"scale uniform", [](Transform& t) { return tween::scale(t, 0.0f, 0.5f); },
         [](Transform& t) {
             EXPECT_EQ(t.localScale(), (Vec3{0, 0, 0}));
         }},
        {"scaleX", [](Transform& t) { return tween::scaleX(t, 3, 0.5f); },
         [](Transform& t) {
             EXPECT_EQ(t.localScale(), (Vec3{3, 1, 1}));
         }},
        {"punchScale returns to its scale",
         [](Transform& t) {
             return tween::punchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 6, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
         }},
        {"pathLocal smooth",
         [](Transform& t) {
             return tween::pathLocal(t, {{1, 1, 0}, {2, 1, 0}, {4, -1, 2}}, 0.5f);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localPosition(), (Vec3{4, -1, 2}));
         }},
        {"pathLocal linear",
         [](Transform& t) {
             return tween::pathLocal(t, {{1, 1, 0}, {2, 1, 0}}, 0.5f, PathMode::Linear);
         },
         [](Transform& t) {
             EXPECT_EQ(t.localPosition(), (Vec3{2, 1, 0}));
         }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& parent = make("Parent", {10, 0, 0});
        Transform& t = make("Target", {1, 0, 0});
        // Passing false keeps the local position, so the target moves to world x = 11.
        t.setParent(&parent, false);
        bool done = false;
        // OutBack runs past its target before settling, so the exact checks pass only if the final
        // write is the end value itself.
        c.make(t).ease(Ease::OutBack).onComplete([&] { done = true; });
        seconds(0.6);
        EXPECT_TRUE(done);
        c.check(t);
        engine->destroy(&parent.gameObject());
        frames(1);
    }
}

TEST_F(TweenTest, AWorldJumpHopsAlongWorldUpUnderATurnedParent) {
    Transform& parent = make("Parent", {10, 0, 0});
    parent.setLocalEulerAngles({0, 0, 90});  // the parent's y points along world -x
    Transform& t = make("Target", {10, 0, 0});
    // Without the false argument the world position is kept, so the jump starts from world x = 10.
    t.setParent(&parent);
    tween::jump(t, {12, 0, 0}, 2, 1, 1).ease(Ease::Linear);
    seconds(0.5 + 1.0 / 60);  // the tween starts a frame late
    // Half way from 10 to 12 is 11, and the single hop is at its full height of 2. One frame moves
    // x by 2/60, about 0.033, which the tolerance covers.
    expectNear(t.position(), {11, 2, 0}, 0.05f);
    seconds(0.6);
    expectNear(t.position(), {12, 0, 0});
    // Start and end are the same point, so any movement comes from the hop alone. Local y points
    // along world -x, so the top lies near 12 - 2 = 10, below the 10.5 limit.
    tween::jumpLocal(t, t.localPosition(), 2, 1, 1).ease(Ease::Linear);
    seconds(0.5 + 1.0 / 60);
    EXPECT_LT(t.position().x, 12 - 1.5f) << "a local jump hops along the parent's y";
}

TEST_F(TweenTest, ValueColourAndAlphaGoThroughGetterAndSetter) {
    GameObject& owner = make("Owner").gameObject();
    float fill = 0.25f;
    Color tint{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1};
    tween::value(
        owner, [&] { return fill; }, [&](float v) { fill = v; }, 1, 1)
        .ease(Ease::Linear);
    tween::color(
        owner, [&] { return tint; }, [&](Color c) { tint = c; }, {0, 0, 1, 0}, 1)
        .ease(Ease::Linear);
    tween::fade(
        owner, [&] { return faded; }, [&](Color c) { faded = c; }, 0, 1)
        .ease(Ease::Linear);
    seconds(0.5);
    // Half way from 0.25 to 1 is 0.25 + 0.375 = 0.625.
    EXPECT_NEAR(fill, 0.625f, 1e-3f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-3f);
    EXPECT_NEAR(tint.b, 0.5f, 1e-3f);
    EXPECT_NEAR(faded.a, 0.5f, 1e-3f);
    // Changed in mid-tween on purpose: the fade must read the colour again for its later writes,
    // or red would fall back to 0.2.
    faded.r = 0.9f;  // the alpha tween leaves the other channels alone
    seconds(0.6);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(tint, (Color{0, 0, 1, 0}));
    EXPECT_EQ(faded, (Color{0.9f, 0.4f, 0.6f, 0}));
}

TEST_F(TweenTest, LinearMoveIsHalfWayAtHalfTimeAndDefaultEaseIsOutQuad) {
    Transform& a = make("A");
    Transform& b = make("B");
    tween::moveLocal(a, {10, 0, 0}, 1).ease(Ease::Linear);
    tween::moveLocal(b, {10, 0, 0}, 1);
    seconds(0.5);
    EXPECT_NEAR(a.localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(b.localPosition().x, 7.5f, 1e-3f);  // out-quad at one half: 0.75
}

struct LoopCase {
    const char* name;
    // A count of -1 repeats without end.
    int loops;
    LoopType type;
    double seconds;
    bool alive;
    // Compared only while the tween is alive; rows for finished tweens hold 0 as a filler.
    int completedLoops;
    float x;  // linear 0 -> 10 over 1 s per loop
};

TEST_F(TweenTest, LoopsAreCountedForRestartAndYoyo) {
    // Times fall inside a loop or 0.1 s past the end, away from the turning points. For the
    // endless yoyo at 11.25 s, 11 loops are done, so the twelfth runs backwards and x is 10 - 2.5
    // = 7.5.
    const LoopCase cases[] = {
        {"restart x3, in the third", 3, LoopType::Restart, 2.25, true, 2, 2.5f},
        {"restart x3, done", 3, LoopType::Restart, 3.1, false, 0, 10},
        {"yoyo x2, on the way back", 2, LoopType::Yoyo, 1.25, true, 1, 7.5f},
        {"yoyo x2, done back at the start", 2, LoopType::Yoyo, 2.1, false, 0, 0},
        {"yoyo x3, done at the end", 3, LoopType::Yoyo, 3.1, false, 0, 10},
        {"restart forever", -1, LoopType::Restart, 10.25, true, 10, 2.5f},
        {"yoyo forever, odd loop", -1, LoopType::Yoyo, 11.25, true, 11, 7.5f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = make("Looper");
        int completions = 0;
        Tween handle =
            tween::moveLocalX(t, 10, 1).ease(Ease::Linear).loops(c.loops, c.type).onComplete([&] {
                ++completions;
            });
        seconds(c.seconds);
        EXPECT_EQ(handle.isAlive(), c.alive);
        if (c.alive) {
            EXPECT_EQ(handle.completedLoops(), c.completedLoops);
        }
        // The callback belongs to the whole tween, not to each loop, so a finished case counts one
        // and an endless case none.
        EXPECT_EQ(completions, c.alive ? 0 : 1);
        EXPECT_NEAR(t.localPosition().x, c.x, 1e-2f);
        // Endless cases are still running here. Destroying the target ends them before the counter
        // that their callback holds by reference goes out of scope.
        engine->destroy(&t.gameObject());
        frames(1);
    }
}

TEST_F(TweenTest, YoyoReturnLegPlaysTheEaseBackwards) {
    Transform& t = make("Yoyo");
    // InQuad is lopsided, which tells the two readings apart: played backwards, the point 0.25 s
    // before the end is 0.0625, while a fresh ease-in on the way back would give 1 - 0.5625 =
    // 0.4375.
    tween::moveLocalX(t, 1, 1).ease(Ease::InQuad).loops(2, LoopType::Yoyo);
    seconds(0.25);
    float forward = t.localPosition().x;
    seconds(1.5);  // 0.25 s before the end of the return leg
    EXPECT_NEAR(t.localPosition().x, forward, 1e-3f);
    EXPECT_NEAR(forward, 0.0625f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayedTweenStarts) {
    Transform& text = make("Text");
    text.setLocalScale({1, 1, 1});
    tween::scale(text, {1.5f, 1.5f, 0}, 0.7f).ease(Ease::OutBack);
    // Created while the scale is still 1, but it must shrink from the 1.5 that the first tween
    // leaves behind.
    tween::scale(text, {0, 0, 0}, 0.7f).ease(Ease::OutBack).delay(2);
    seconds(1.0);
    expectNear(text.localScale(), {1.5f, 1.5f, 0});
    seconds(1.1);  // 2.1 s: 0.1 s into the shrink, which started from 1.5
    // A start value captured at creation would put 1 in place of 1.5 here and miss by far more
    // than the tolerance.
    EXPECT_NEAR(text.localScale().x, 1.5f * (1 - evaluateEase(Ease::OutBack, 0.1f / 0.7f)), 1e-2f);
    seconds(0.65);  // 2.75 s
    EXPECT_EQ(text.localScale(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, CoexistingTweensWriteInCreationOrderAndNoneIsKilled) {
    Transform& t = make("Both");
    bool olderDone = false;
    bool newerDone = false;
    // Moves 5 units a second, so x is 2.5 when the newer tween is added.
    tween::moveLocalX(t, 10, 2).ease(Ease::Linear).onComplete([&] { olderDone = true; });
    seconds(0.5);
    tween::moveLocalX(t, -10, 0.5f).ease(Ease::Linear).onComplete([&] { newerDone = true; });
    seconds(0.25);
    // The newer wrote last: half way from where the older had put it.
    EXPECT_LT(t.localPosition().x, 0);
    seconds(0.35);
    EXPECT_TRUE(newerDone);
    EXPECT_FALSE(olderDone);
    // The older one carries on alone and still completes.
    seconds(0.5);
    // After 1.6 s the older tween is at 5 * 1.6 = 8. It works from its own start and elapsed time,
    // so the -10 left by the newer one does not shift it.
    EXPECT_NEAR(t.localPosition().x, 8, 0.1f);
    seconds(0.5);
    EXPECT_TRUE(olderDone);
    EXPECT_EQ(t.localPosition().x, 10);
}

TEST_F(TweenTest, SingleAxisTweensCompose) {
    Transform& t = make("Axes", {1, 1, 1});
    // Outlasts the y tween by half a second, so its later writes must keep the y already reached.
    // scaleX likewise outlasts scaleZ.
    tween::moveLocalX(t, 3, 1);
    tween::moveLocalY(t, 4, 0.5f).ease(Ease::InBack);
    tween::scaleZ(t, 2, 0.3f);
    tween::scaleX(t, 0.5f, 0.8f);
    seconds(1.1);
    EXPECT_EQ(t.localPosition(), (Vec3{3, 4, 1}));
    EXPECT_EQ(t.localScale(), (Vec3{0.5f, 1, 2}));
}

TEST_F(TweenTest, RewindSnapsBackWithoutCallbackAndResumeReplays) {
    Transform& t = make("Rewound", {1, 0, 0});
    Transform& other = make("Other");
    int done = 0;
    tween::moveLocal(t, {5, 0, 0}, 1).onComplete([&] { ++done; });
    tween::scale(t, 3.0f, 1).delay(2);  // not started: nothing to snap
    tween::moveLocal(other, {9, 9, 9}, 1);
    seconds(0.5);
    // The count includes the delayed scale tween, although it has nothing to undo, and leaves out
    // the tween on the other object.
    EXPECT_EQ(tween::rewindAll(t), 2);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    seconds(2);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 0, 0}));  // rewound tweens wait paused
    EXPECT_EQ(other.localPosition(), (Vec3{9, 9, 9}));
    // Both tweens resume, but only the move carries a callback and has time to finish before the
    // checks.
    EXPECT_EQ(tween::resumeAll(t.gameObject()), 2);
    seconds(1.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.localPosition(), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, PauseKillAndCompleteByTarget) {
    Transform& t = make("Controlled");
    int done = 0;
    tween::moveLocalX(t, 4, 1).ease(Ease::Linear).onComplete([&] { ++done; });
    tween::scaleY(t, 2, 1).ease(Ease::Linear).onComplete([&] { ++done; });
    seconds(0.5);
    EXPECT_EQ(tween::pauseAll(t), 2);
    Vec3 held = t.localPosition();
    seconds(1);
    EXPECT_EQ(t.localPosition(), held);
    // Works on paused tweens too, and runs the callbacks before it returns: the counter is checked
    // with no frame in between.
    EXPECT_EQ(tween::completeAll(t), 2);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t.localPosition().x, 4);
    EXPECT_EQ(t.localScale().y, 2);
    EXPECT_EQ(tween::aliveCount(t.gameObject()), 0);

    tween::moveLocalX(t, 0, 1).onComplete([&] { ++done; });
    seconds(0.2);
    EXPECT_EQ(tween::killAll(t), 1);
    seconds(1);
    EXPECT_EQ(done, 2);  // killed without completing: no callback
    // A kill leaves the target where it was, part of the way from 4 to 0.
    EXPECT_GT(t.localPosition().x, 0);

    tween::moveLocalX(t, -1, 1).onComplete([&] { ++done; });
    seconds(0.2);
    // With true, the tween is taken to its end value and its callback runs before it goes.
    EXPECT_EQ(tween::killAll(t, true), 1);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(t.localPosition().x, -1);
}

TEST_F(TweenTest, CompletingBeforeTheDelayReadsTheStartThenJumpsToTheEnd) {
    Transform& t = make("Early", {2, 0, 0});
    bool done = false;
    Tween h = tween::moveLocalX(t, 6, 1).delay(5).onComplete([&] { done = true; });
    // Called before a single frame has run and with the whole delay still ahead, yet the end value
    // and the callback must arrive at once.
    h.complete();
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localPosition().x, 6);
    EXPECT_FALSE(h.isAlive());
}

TEST_F(TweenTest, DiesSilentlyWithItsTarget) {
    Transform& t = make("Doomed");
    GameObject& owner = make("Owner").gameObject();
    auto* holder = owner.addComponent<Holder>();
    int calls = 0;
    Tween moved = tween::moveLocal(t, {1, 1, 1}, 1).onComplete([&] { ++calls; });
    float v = 0;
    // Belongs to the component rather than its object, so destroying the Holder alone must end it
    // while the owner lives on.
    Tween valued = tween::value(
                       *holder, [&] { return v; }, [&](float x) { v = x; }, 1, 1)
                       .onComplete([&] { ++calls; });
    Tween later = tween::delayedCall(t.gameObject(), 0.5f, [&] { ++calls; });
    seconds(0.2);
    // At 0.2 s none of the three has finished, the shortest being the 0.5 s call, so a later
    // callback would show up in the count.
    engine->destroy(&t.gameObject());
    engine->destroy(holder);
    seconds(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(moved.isAlive());
    EXPECT_FALSE(valued.isAlive());
    EXPECT_FALSE(later.isAlive());
    EXPECT_FALSE(log::contains("Tween", LogLevel::Error));
}

TEST_F(TweenTest, DiesSilentlyWhenItsSceneUnloads) {
    loadScene("Presets");
    Transform& t = make("InScene");
    int calls = 0;
    tween::moveLocal(t, {1, 1, 1}, 1).onComplete([&] { ++calls; });
    tween::delayedCall(t.gameObject(), 1, [&] { ++calls; });
    // Has no owner and adds 10 instead of 1, so the total shows which callbacks ran: 11 or 12
    // would mean that a tween of the unloaded scene had fired.
    Tween free = tween::delayedCall(1, [&] { calls += 10; });
    seconds(0.2);
    loadScene("Empty");
    seconds(1.5);
    EXPECT_EQ(calls, 10);  // only the ownerless delayed call survived the load
    EXPECT_FALSE(free.isAlive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    Transform& t = make("Clock");
    tween::moveLocalX(t, 1, 1).ease(Ease::Linear);
    tween::moveLocalY(t, 1, 1).ease(Ease::Linear).unscaledTime();
    // Stops scaled time after both tweens exist. The unscaled one still gets its 0.5 s, so
    // seconds() counts real steps, not scaled time.
    engine->time().timeScale = 0;
    seconds(0.5);
    EXPECT_EQ(t.localPosition().x, 0);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-3f);
}

TEST_F(TweenTest, ChainsThroughCallbacksAndHandlesOutliveTheirTweens) {
    Transform& t = make("Chain");
    std::string steps;
    Tween first = tween::moveLocalX(t, 1, 0.2f).onComplete([&] {
        steps += "a";
        // Started from inside the callback of a tween that is just ending. The two take 0.4 s
        // together, so both letters are there by 0.5 s.
        tween::moveLocalY(t, 1, 0.2f).onComplete([&] { steps += "b"; });
    });
    seconds(0.5);
    EXPECT_EQ(steps, "ab");
    EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
    // Every operation on an ended tween is a harmless no-op.
    first.pause();
    // Must not replay the move, which would start the chain again and add to the steps.
    first.restart();
    first.complete();
    EXPECT_FALSE(first.isAlive());
    EXPECT_EQ(steps, "ab");
    Tween kept = tween::delayedCall(1, [] {});
    // Takes the engine away while a handle is still held; the handle must then report a dead tween
    // and accept kill without it.
    engine.reset();
    EXPECT_FALSE(kept.isAlive());
    kept.kill();
}

TEST_F(TweenTest, RunsBetweenRoutinesAndLateUpdate) {
    Transform& t = make("Watched");
    auto* w = make("Watcher").gameObject().addComponent<Watcher>();
    w->target = &t;
    // Lets the watcher run once before the tween exists, so the next frame is the first to move
    // the target.
    frames(1);
    tween::moveLocalX(t, 1, 1).ease(Ease::Linear);
    frames(1);
    // Within one frame, Update still sees the old position and LateUpdate the new one, which
    // places the tween step between them.
    EXPECT_EQ(w->seenInUpdate, 0);
    EXPECT_GT(w->seenInLateUpdate, 0);
}

}  // namespace
}  // namespace sl::test
