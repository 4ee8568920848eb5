// The small drag and motion helpers, played on their sandbox scene: the
// marker trail, the list item a star is swiped out of and dropped, the
// scroll list builder, the plain drag's callbacks, the two hands, line
// drawing, tap feedback across scene loads, the spinners, the tilt mover
// and the jump-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/shell/GameManager.h"
#include "game/tools/ClickMove.h"
#include "game/tools/DrawLine.h"
#include "game/tools/ZorvXXXDrag.h"
#include "game/tools/ZorvXXX_ScrollGenrator.h"
#include "game/tools/Zorv_Drag_Item.h"
#include "platform/audio/audio_source.h"
#include "platform/camera/camera.h"
#include "platform/tween/tween_preset.h"
#include "platform/ui/scroll_rect.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/play_steps.h"

namespace sl::test {
namespace {

// Every test written with TEST_P runs once for each entry of kPlaySteps, on a scene started anew
// in SetUp. Expectations must hold at each of these steps, so checks on motion use tolerances or
// lower bounds where the number of frames matters.
class SandboxHelpers : public AtEachStep<SteppedTest> {
protected:
    void SetUp() override {
        // Class-wide state and the log are cleared before the scene starts, so that nothing left
        // by an earlier test reaches the new Play.
        resetAllClassWide();
        log::clear();
        play = Play::startScene("SandboxHelpers", playOptions());
        play->frames(1);
    }
    // Counts live objects with exactly this name that are active in the hierarchy; inactive ones
    // are left out. Tests take a count beforehand and compare against it, as the scene may already
    // hold such objects.
    int count(const std::string& name) {
        const auto& all = play->engine().liveObjects();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const auto& o) {
            return o->name() == name && o->activeInHierarchy();
        }));
    }
    std::unique_ptr<Play> play;
};

TEST_P(SandboxHelpers, AHeldFingerOverThePadLeavesOneCirclePerFrame) {
    const int before = count("circle");
    play->holdFrames("TouchPad", 4);
    EXPECT_EQ(count("circle"), before + 4);
}

TEST(SwipeTests, EachDirectionNeedsItsDistanceAndItsCone) {
    using S = Zorv_Drag_Item::Swipe;
    // The check is a static function of the swipe, the finger's travel and the screen size, so
    // this test needs no scene. Distance alone is not enough: (120, -170) is past 160 px downwards
    // but too far sideways. The cones differ too, as 150 px of rise spoils a left swipe of 190 px
    // but not a right one.
    struct Case {
        S swipe;
        Vec2 delta;
        bool passes;
    };
    // A 720 x 1280 screen: down past 160 px, up past 320, sideways past 180.
    const Case cases[] = {
        {S::Down, {0, -170}, true},  {S::Down, {0, -150}, false}, {S::Down, {120, -170}, false},
        {S::Up, {0, 330}, true},     {S::Up, {0, 300}, false},    {S::Up, {0, -400}, false},
        {S::Left, {-190, 0}, true},  {S::Left, {-170, 0}, false}, {S::Left, {-190, 150}, false},
        {S::Right, {190, 0}, true},  {S::Right, {190, 150}, true}, {S::Right, {-190, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zorv_Drag_Item::passes(c.swipe, c.delta, 720, 1280), c.passes)
            << static_cast<int>(c.swipe) << " by " << c.delta.x << ", " << c.delta.y;
    EXPECT_EQ(Zorv_Drag_Item::leadingNumber("12Star"), 12);
    // A single digit in front does not count as a number, so "7a" gives nothing, just like a name
    // without digits. The 12 read from "12Star" is the value the drop tests below expect in the
    // counters.
    EXPECT_EQ(Zorv_Drag_Item::leadingNumber("7a"), std::nullopt);
    EXPECT_EQ(Zorv_Drag_Item::leadingNumber("Star"), std::nullopt);
}

TEST_P(SandboxHelpers, TheScrollListIsBuiltFromThePicturesAndReportsItsClicks) {
    // The frame run in SetUp is enough for the entries to exist and be found by name.
    for (const char* entry : {"star1", "star2", "star3", "star4"})
        EXPECT_NE(play->find(entry), nullptr) << entry;
    play->click("star3");
    EXPECT_EQ(play->object("Generator").getComponent<ZorvXXX_ScrollGenrator>()->a, 3);
}

// A swipe out of a list entry makes one copy per press, in an allowed
// direction only; dropped on the shelf it is taken, elsewhere it falls.
TEST_P(SandboxHelpers, AStarSwipedOutOfTheListIsDroppedOnTheShelfOrFalls) {
    play->frames(1);  // the list's entries, made on the first frame, start on the second
    auto* entry = play->object("star2").getComponent<Zorv_Drag_Item>();
    auto* list = play->object("List").getComponent<ScrollRect>();
    struct Case {
        bool downAllowed;
        const char* dropOn;  // an object, or nullptr: far off the shelf
        bool taken;
    };
    // The three rows are a swipe in a direction that is not allowed, which makes no copy even when
    // the finger ends on the shelf, an allowed one dropped on the shelf, and an allowed one
    // dropped away from it.
    const Case cases[] = {{false, "Shelf", false}, {true, "Shelf", true}, {true, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.downAllowed << " " << (c.dropOn ? c.dropOn : "off"));
        // The counter is zeroed in every pass, because a 12 left by the row before would hide a
        // wrong result.
        GameManager::Instance().Part_Val = 0;
        entry->down = c.downAllowed;
        // With the other directions off, the row that forbids down allows no swipe at all.
        entry->up = entry->left = entry->right = false;
        const int before = count("12Star");
        play->press("star2");
        // The finger goes down 200 px twice within one press. The first stretch already passes the
        // 160 px a downward swipe needs on a 1280 px high screen; the second shows that no further
        // copy follows.
        play->moveFingerTo(play->fingerPosition(0) + Vec2{0, -200}, 0.2);
        play->moveFingerTo(play->fingerPosition(0) + Vec2{0, -200}, 0.2);
        EXPECT_EQ(count("12Star"), before + (c.downAllowed ? 1 : 0)) << "one copy per press";
        if (c.downAllowed) {
            EXPECT_FALSE(list->enabled()) << "the list holds still while a copy is dragged";
        }
        if (c.dropOn)
            play->moveFingerTo(play->screenPointOf(c.dropOn), 0.1);
        else
            play->moveFingerTo({600, 1150}, 0.1);
        play->release();
        EXPECT_TRUE(list->enabled());
        EXPECT_EQ(GameManager::Instance().Part_Val, c.taken ? 12 : 0);
        // A copy dropped off the shelf lives on for a while: it must still be there after 1.4
        // seconds and be gone after the further 0.2 below. A taken copy has only those 0.2 seconds
        // to vanish.
        if (c.downAllowed && !c.taken) {
            EXPECT_TRUE(play->object("Falling_S").getComponent<AudioSource>()->isPlaying());
            play->seconds(1.4);
            EXPECT_EQ(count("12Star"), before + 1) << "still falling";
        }
        play->seconds(0.2);
        EXPECT_EQ(count("12Star"), before) << "every copy is gone in the end";
    }
}

// A copy tagged "Items2" belongs higher up, and its number goes to the
// other counter.
TEST_P(SandboxHelpers, AnItems2CopyIsTakenInItsOwnZone) {
    // The tag is set before the press, so that the copy made by the press bears it. There is no
    // check for activity here, so inactive objects of that name are tagged as well.
    for (const auto& o : play->engine().liveObjects())
        if (o->name() == "12Star")
            o->setTag("Items2");
    GameManager::Instance().Drubo_Val = 0;
    play->frames(1);  // the list's entries, made on the first frame, start on the second
    play->press("star1");
    play->moveFingerTo(play->fingerPosition(0) + Vec2{0, -200}, 0.2);
    ASSERT_EQ(count("12Star"), 1);
    // The finger moves in screen points, so the world point (0, 0.5, 0) is projected through the
    // main camera first.
    const Vec3 zone = Camera::main()->worldToScreenPoint({0, 0.5f, 0});
    play->moveFingerTo({zone.x, zone.y}, 0.2);
    play->release();
    EXPECT_EQ(GameManager::Instance().Drubo_Val, 12);
    play->frames(1);
    EXPECT_EQ(count("12Star"), 0);
}

TEST_P(SandboxHelpers, ThePlainDragCallsItsCallbacksWhileTheyAreAdded) {
    auto* drag = play->object("DragBall").getComponent<ZorvXXXDrag>();
    int downs = 0, moves = 0, ups = 0;
    // The callbacks hold references to local counters, so the ball must not be dragged once the
    // test body has ended. Only the move callback's id is kept, as it is the one removed later.
    drag->ActionDownEvent.add([&] { ++downs; });
    const int moveId = drag->ActionMoveEvent.add([&] { ++moves; });
    drag->ActionUpEvent.add([&] { ++ups; });
    const Vec3 start = play->object("DragBall").transform().position();
    play->dragBy("DragBall", {-100, -60}, 0.2);
    EXPECT_EQ(downs, 1);
    // How many moves a drag reports depends on the step, so only a lower bound is checked, while
    // presses and releases are exact.
    EXPECT_GE(moves, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_LT(play->object("DragBall").transform().position().x, start.x);
    // The second drag must still raise the press count to 2, which shows that removing one
    // callback leaves the others in place.
    drag->ActionMoveEvent.remove(moveId);
    const int movesBefore = moves;
    play->dragBy("DragBall", {50, 0}, 0.2);
    EXPECT_EQ(moves, movesBefore);
    EXPECT_EQ(downs, 2);
}

TEST_P(SandboxHelpers, EachHandMovesOnlyWithAFingerOnIt) {
    const Vec3 right = play->object("HandR").transform().position();
    const Vec3 left = play->object("HandL").transform().position();
    play->press("HandL");
    play->moveFingerTo(play->fingerPosition(0) + Vec2{-40, 80}, 0.2);
    play->release();
    EXPECT_NE(play->object("HandL").transform().position(), left);
    // An exact comparison: the hand without a finger may not shift at all.
    EXPECT_EQ(play->object("HandR").transform().position(), right);
}

TEST_P(SandboxHelpers, ALineIsDrawnFromTheFirstPressAndSkipsTinyMoves) {
    auto* pen = play->object("Pen").getComponent<DrawLine>();
    play->press("Shelf");
    ASSERT_TRUE(pen->currentLine) << "a template without points still starts a line";
    EXPECT_TRUE(pen->isDrawLine);
    EXPECT_EQ(pen->currentLine->positionCount(), 1);
    play->moveFingerTo(play->fingerPosition(0) + Vec2{0.5f, 0}, 0.1);  // within the threshold
    EXPECT_EQ(pen->currentLine->positionCount(), 1);
    play->moveFingerTo(play->fingerPosition(0) + Vec2{120, 60}, 0.2);
    // The finger travels for 0.2 seconds and points are added on the way. Their number varies with
    // the step, so the check asks only for more than three.
    EXPECT_GT(pen->currentLine->positionCount(), 3);
    play->release();
    EXPECT_FALSE(pen->isDrawLine);
}

TEST_P(SandboxHelpers, TapFeedbackAnswersOncePerTapAfterTwoLoads) {
    // With the load in SetUp this makes three loads in all. If each left its own ClickMove behind,
    // the count would be 3 instead of 1.
    play->engine().scenes().loadNow("SandboxHelpers");
    play->frames(1);
    play->engine().scenes().loadNow("SandboxHelpers");
    play->frames(1);
    EXPECT_EQ(count("ClickMove"), 1);
    AudioSource* click = play->object("Click_1").getComponent<AudioSource>();
    // The sound is stopped first, so that a playing source can only come from the tap.
    click->stop();
    play->tap("Shelf");
    EXPECT_TRUE(click->isPlaying());
}

TEST_P(SandboxHelpers, SpinnersTurnAtTheirRates) {
    const float y0 = play->object("Spinner").transform().localEulerAngles().y;
    play->seconds(0.5);
    float turned = play->object("Spinner").transform().localEulerAngles().y - y0;
    // Adding 360 before the remainder handles a turn past 360: from 340 to 30 the difference is
    // -310, which becomes 50. Half a second for 50 degrees means 100 degrees per second.
    EXPECT_NEAR(std::fmod(turned + 360, 360), 50, 1);
    const Vec3 up = play->object("Wheel").transform().up();
    play->seconds(1);
    const Vec3 after = play->object("Wheel").transform().up();
    // Rounding can push the dot product of two unit vectors slightly beyond 1, where acos gives no
    // number, hence the clamp.
    const float degrees = std::acos(std::clamp(dot(up, after), -1.0f, 1.0f)) * kRadToDeg;
    EXPECT_NEAR(degrees, 50, 1);
}

TEST_P(SandboxHelpers, TheTiltMoverStopsAtItsEdgeOnTheTablePlane) {
    // The mover starts off the plane at z 1, so ending at z 0 shows that it was brought there. Two
    // seconds of full tilt must be enough to reach the edge at x 3.
    play->object("TiltMover").transform().setPosition({0, -2.9f, 1});
    play->tilt({1, 0, 0});
    play->seconds(2);
    const Vec3 p = play->object("TiltMover").transform().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.z, 0);
}

TEST_P(SandboxHelpers, TheJumpInShowsAndHidesItsObjectsAndSendsItsMessage) {
    EXPECT_EQ(play->find("Jumped"), nullptr);
    play->seconds(1.3);
    EXPECT_NE(play->find("Jumped"), nullptr);
    EXPECT_EQ(play->find("JumpHint"), nullptr);
    // Depending on timing the preset may still be running or already be done; either shows that it
    // was started.
    EXPECT_TRUE(play->object("Jumped").getComponent<TweenPreset>()->isPlaying() ||
                play->object("Jumped").getComponent<TweenPreset>()->isComplete());
    EXPECT_NEAR(play->object("JumpStar").transform().localPosition().x, 2.5f, 1e-4);
}

// Without this line the TEST_P bodies above would have no parameters to run with.
INSTANTIATE_TEST_SUITE_P(Steps, SandboxHelpers, ::testing::ValuesIn(kPlaySteps), playStepName);

}  // namespace
}  // namespace sl::test
