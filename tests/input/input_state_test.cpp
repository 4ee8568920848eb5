// This frame's input from queued device events: touch phases, the mouse
// mirrored from the first finger, multi-touch, keys, axes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input_state.h"

namespace sl::test {
namespace {

// One frame of device events, then what finger 0 looks like.
struct FrameScript {
    // Queues this frame's device events; it runs just before the frame is taken.
    std::function<void(InputDevice&)> events;
    std::string phase0;  // finger 0's phase after the frame, "-" when absent
};

// Looks the finger up by its id, not by its place in the touch list.
std::string phaseOf(const InputState& s, int finger) {
    const Touch* t = s.touchById(finger);
    return t ? touchPhaseName(t->phase) : "-";
}

// Feeds an InputState from an InputDevice without an engine. Tests queue events on the device, and
// frame() turns them into one frame of input; some events are held over to a later frame.
struct InputStateTest : ::testing::Test {
    InputDevice device;
    InputState state;
    void frame() { state.beginFrame(device); }
};

TEST_F(InputStateTest, TouchPhasesFollowTapsAndDrags) {
    auto none = [](InputDevice&) {};
    struct Case {
        const char* name;
        std::vector<FrameScript> frames;
    };
    // Each entry gives the events of one frame and the phase finger 0 must show after it. Ended
    // and Canceled last a single frame, then the finger is absent.
    const std::vector<Case> cases = {
        {"tap",
         {{[](InputDevice& d) {
               d.fingerDown(0, {100, 200});
           },
           "Began"},
          {[](InputDevice& d) { d.fingerUp(0); }, "Ended"},
          {none, "-"}}},
        {"press and release queued together still take two frames",
         {{[](InputDevice& d) {
               d.fingerDown(0, {100, 200});
               // If the release counted at once, code that looks at the input once a frame would
               // never see this tap begin. It is held over, so Began and Ended get a frame each.
               d.fingerUp(0);
           },
           "Began"},
          {none, "Ended"},
          {none, "-"}}},
        {"drag",
         {{[](InputDevice& d) {
               d.fingerDown(0, {100, 200});
           },
           "Began"},
          {[](InputDevice& d) {
               d.fingerMove(0, {110, 200});
           },
           "Moved"},
          {none, "Stationary"},
          {[](InputDevice& d) {
               // A move to the place where the finger already is does not count: the phase goes by
               // whether the position changed.
               d.fingerMove(0, {110, 200});
           },
           "Stationary"},
          {[](InputDevice& d) {
               d.fingerMove(0, {130, 180});
           },
           "Moved"},
          {[](InputDevice& d) { d.fingerUp(0); }, "Ended"},
          {none, "-"}}},
        {"a move queued with the press waits for the next frame",
         {{[](InputDevice& d) {
               d.fingerDown(0, {100, 200});
               d.fingerMove(0, {150, 200});
           },
           "Began"},
          {none, "Moved"},
          {none, "Stationary"}}},
        {"cancel",
         {{[](InputDevice& d) {
               d.fingerDown(0, {1, 1});
           },
           "Began"},
          {[](InputDevice& d) { d.fingerCancel(0); }, "Canceled"},
          {none, "-"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both have to be emptied. The case with the queued move ends with its finger still down,
        // and the next one lands finger 0 again.
        device.clear();
        state.reset();
        for (size_t i = 0; i < c.frames.size(); ++i) {
            c.frames[i].events(device);
            frame();
            EXPECT_EQ(phaseOf(state, 0), c.frames[i].phase0) << "frame " << i;
        }
    }
}

TEST_F(InputStateTest, TouchReportsPositionDeltaAndStart) {
    device.fingerDown(3, {100, 200});
    frame();
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].fingerId, 3);
    // The finger came from nowhere, so its landing has no movement.
    EXPECT_EQ(state.touches()[0].deltaPosition, (Vec2{0, 0}));

    // Two moves in one frame add up.
    device.fingerMove(3, {110, 205});
    // The delta runs from the last frame's position to the final one: 130 - 100 = 30 and 190 - 200
    // = -10. The stop at (110, 205) leaves no trace.
    device.fingerMove(3, {130, 190});
    frame();
    // Used up before the next frame, which updates the list; later checks fetch the touch again.
    const Touch& t = state.touches()[0];
    EXPECT_EQ(t.position, (Vec2{130, 190}));
    EXPECT_EQ(t.deltaPosition, (Vec2{30, -10}));
    EXPECT_EQ(t.startPosition, (Vec2{100, 200}));

    frame();
    EXPECT_EQ(state.touches()[0].deltaPosition, (Vec2{0, 0}));

    // A move and a lift in one frame: Ended, with the move's delta.
    device.fingerMove(3, {140, 190});
    device.fingerUp(3);
    // Unlike a lift queued with the landing, this one is not held over, because the finger already
    // had its Began frame. The delta is 140 - 130 = 10.
    frame();
    EXPECT_EQ(phaseOf(state, 3), "Ended");
    EXPECT_EQ(state.touches()[0].deltaPosition, (Vec2{10, 0}));
}

TEST_F(InputStateTest, TwoFingerPressTracksEachFinger) {
    device.fingerDown(0, {100, 100});
    device.fingerDown(1, {300, 300});
    frame();
    ASSERT_EQ(state.touches().size(), 2u);
    EXPECT_EQ(phaseOf(state, 0), "Began");
    EXPECT_EQ(phaseOf(state, 1), "Began");

    device.fingerMove(1, {320, 300});
    frame();
    EXPECT_EQ(phaseOf(state, 0), "Stationary");
    EXPECT_EQ(phaseOf(state, 1), "Moved");

    // The lifted finger still has its place in the list on this frame, next to the one that stays.
    device.fingerUp(0);
    frame();
    EXPECT_EQ(phaseOf(state, 0), "Ended");
    EXPECT_EQ(phaseOf(state, 1), "Stationary");

    frame();
    ASSERT_EQ(state.touches().size(), 1u);
    // With finger 0 gone, finger 1 is the first entry: an index into the list is not a finger id.
    EXPECT_EQ(state.touches()[0].fingerId, 1);
}

TEST_F(InputStateTest, MultiTouchOffIgnoresLaterFingersUntilTheyLift) {
    // Set before the fingers land, because a finger is accepted or ignored when it comes down.
    state.multiTouchEnabled = false;
    device.fingerDown(0, {100, 100});
    device.fingerDown(1, {300, 300});
    frame();
    EXPECT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(phaseOf(state, 1), "-");

    device.fingerUp(0);
    // Finger 1 is still down when finger 0 lifts, but it does not take the free place. It stays
    // ignored until it has lifted.
    device.fingerMove(1, {310, 300});
    frame();
    device.fingerUp(1);
    frame();
    frame();
    EXPECT_TRUE(state.touches().empty());

    // Once lifted, finger 1 may land again.
    device.fingerDown(1, {50, 50});
    // A new landing with no other finger down, so it is accepted although multi-touch is still
    // off.
    frame();
    EXPECT_EQ(phaseOf(state, 1), "Began");
}

TEST_F(InputStateTest, FirstFingerReportsAsMouseButtonZero) {
    struct Expect {
        bool down, held, up;
        Vec2 position;
    };
    // The caller passes its line number for the trace, since a failure inside this lambda would
    // otherwise not tell which call it belongs to.
    auto check = [&](const Expect& e, int line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(state.mouseButtonDown(0), e.down);
        EXPECT_EQ(state.mouseButton(0), e.held);
        EXPECT_EQ(state.mouseButtonUp(0), e.up);
        EXPECT_EQ(state.mousePosition(), e.position);
    };
    device.fingerDown(0, {100, 200});
    frame();
    // On the landing frame the button is both newly down and held. On the lift frame further down
    // it is up and no longer held.
    check({true, true, false, {100, 200}}, __LINE__);
    EXPECT_EQ(state.mouseDelta(), (Vec2{0, 0})) << "landing is a jump, not a move";

    // A second finger does not take the mouse over.
    device.fingerDown(1, {500, 500});
    device.fingerMove(0, {120, 190});
    frame();
    check({false, true, false, {120, 190}}, __LINE__);
    // From (100, 200) to (120, 190). Finger 1, far away at (500, 500), has no part in it.
    EXPECT_EQ(state.mouseDelta(), (Vec2{20, -10}));

    device.fingerUp(0);
    frame();
    check({false, false, true, {120, 190}}, __LINE__);
    frame();
    // The mouse stays where the finger left it; it neither returns to zero nor jumps to finger 1.
    check({false, false, false, {120, 190}}, __LINE__);
    EXPECT_FALSE(state.mouseButton(0)) << "finger 1 is still down but is not the primary";
    EXPECT_EQ(state.primaryFinger(), -1);
}

TEST_F(InputStateTest, MouseFromTouchCanBeSwitchedOff) {
    state.mouseFromTouch = false;
    device.fingerDown(0, {100, 200});
    frame();
    EXPECT_FALSE(state.mouseButton(0));
    EXPECT_FALSE(state.mouseButtonDown(0));
    // The touch does not move the mouse either, so it is still at its starting position.
    EXPECT_EQ(state.mousePosition(), (Vec2{0, 0}));
}

TEST_F(InputStateTest, RealMouseButtonsAndPosition) {
    device.mouseMove({10, 20});
    device.mouseDown(1);
    // Queued in the same frame as the press, so it is held over like a finger's release: the down
    // shows now and the up on the next frame.
    device.mouseUp(1);
    frame();
    EXPECT_TRUE(state.mouseButtonDown(1));
    EXPECT_EQ(state.mousePosition(), (Vec2{10, 20}));
    // Measured from the starting position (0, 0). A real mouse move counts in full, whereas a
    // finger's landing gives no delta.
    EXPECT_EQ(state.mouseDelta(), (Vec2{10, 20}));
    frame();
    EXPECT_TRUE(state.mouseButtonUp(1));
    EXPECT_FALSE(state.mouseButton(1));
    // Numbers beyond the known buttons and below zero are both accepted and give false.
    EXPECT_FALSE(state.mouseButtonDown(7)) << "unknown buttons read as up";
    EXPECT_FALSE(state.mouseButton(-1));
}

TEST_F(InputStateTest, BackKeyHeldOverFrames) {
    device.keyDown(KeyCode::Escape);
    std::vector<std::string> seen;
    for (int f = 0; f < 4; ++f) {
        // Queued ahead of the fourth frame, so the key is down for frames 0 to 2 and lifts on
        // frame 3.
        if (f == 3)
            device.keyUp(KeyCode::Escape);
        frame();
        // Joins all three flags, so a frame on which two are set shows both: the first one reads
        // "downheld".
        seen.push_back(std::string(state.keyDown(KeyCode::Escape) ? "down" : "") +
                       (state.key(KeyCode::Escape) ? "held" : "") +
                       (state.keyUp(KeyCode::Escape) ? "up" : ""));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"downheld", "held", "held", "up"}));
    EXPECT_FALSE(state.key(KeyCode::Return));

    // A press and release queued together show on two frames.
    device.keyDown(KeyCode::Escape);
    // Held over to the next frame, so that the press is not lost.
    device.keyUp(KeyCode::Escape);
    frame();
    EXPECT_TRUE(state.keyDown(KeyCode::Escape));
    frame();
    EXPECT_TRUE(state.keyUp(KeyCode::Escape));
    EXPECT_FALSE(state.key(KeyCode::Escape));
}

TEST_F(InputStateTest, AccelerationIsWhatTheDeviceLastReported) {
    EXPECT_EQ(state.acceleration(), (Vec3{0, 0, 0}));
    device.setAcceleration({0, -1, 0});
    // Two reports before one frame: the later one replaces the earlier, and they are not added or
    // averaged.
    device.setAcceleration({0.5f, -0.5f, 0});
    frame();
    EXPECT_EQ(state.acceleration(), (Vec3{0.5f, -0.5f, 0}));
}

TEST(InputKeyCode, NamesRoundTrip) {
    // Key codes must run from 0 to the count without gaps, and each needs a name of its own, or
    // the way back would give another key.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        KeyCode k = static_cast<KeyCode>(i), back;
        // Stops the test on a failed lookup, since back would then hold nothing worth comparing.
        ASSERT_TRUE(keyCodeFromName(keyCodeName(k), back));
        EXPECT_EQ(back, k);
    }
    KeyCode unused, letter;
    // A name has to match as a whole; one that merely begins with "Escape" is refused.
    EXPECT_FALSE(keyCodeFromName("Escapee", unused));
    ASSERT_TRUE(keyCodeFromName("Q", letter));
    EXPECT_EQ(letter, KeyCode::Q);
    // Lower case is accepted and gives the same key as the capital; a digit is not a letter and is
    // refused.
    ASSERT_TRUE(letterKey('z', letter));
    EXPECT_EQ(keyCodeName(letter), "Z");
    EXPECT_FALSE(letterKey('1', unused));
}

}  // namespace
}  // namespace sl::test
