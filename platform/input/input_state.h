// This frame's input, built from the device queue at the start of each
// frame: touches, mouse buttons and position, keys, acceleration.
//
// Decisions worth knowing:
// - With mouse-from-touch on (the default, as on phones) the first finger
//   down (the "primary" finger, kept until it lifts) also reports as mouse
//   button 0 and moves the mouse position. A real mouse still works beside it.
// - With multi-touch off, fingers that land while another is down are
//   ignored until they lift.
// - A cancelled finger (or a cancelled mouse button) goes up like a lifted
//   one, so everything held lets go, but mouseButtonCanceled tells the
//   interface not to click.
// - The mouse delta is zero on the frame the primary finger lands: the
//   pointer jumped there, it did not move.
// - Keeps no engine pointer, so it can be driven and checked on its own.
#pragma once

#include <array>
#include <set>
#include <vector>

#include "platform/input/input_device.h"
#include "platform/input/touch.h"

namespace sl {

constexpr int kMouseButtonCount = 3;

class InputState {
public:
    // Drops last frame's ended touches and edges, then applies queued events
    // (see input_device.h for which ones wait for the next frame).
    void beginFrame(InputDevice& device);

    // --- Touches ---
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touchById(int fingerId) const;
    int primaryFinger() const { return primaryFinger_; }  // -1: none
    bool multiTouchEnabled = true;
    bool mouseFromTouch = true;

    // --- Mouse (real mouse combined with the primary finger) ---
    bool mouseButton(int b) const { return valid(b) && held_[b]; }
    bool mouseButtonDown(int b) const { return valid(b) && held_[b] && !wasHeld_[b]; }
    bool mouseButtonUp(int b) const { return valid(b) && !held_[b] && wasHeld_[b]; }
    // True on the frame the button went up when it was cancelled rather
    // than released: the primary finger's touch was Canceled or the real
    // button got a MouseCancel. Interface controls take no click from it.
    bool mouseButtonCanceled(int b) const { return mouseButtonUp(b) && canceled_[b]; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    // The real mouse's button 0 alone, for gestures that treat a mouse as a
    // finger when no screen is touched.
    bool realMouseButton0() const { return realHeld_[0]; }
    bool realMouseButton0Down() const { return realHeld_[0] && !realWasHeld_[0]; }
    bool realMouseButton0Up() const { return !realHeld_[0] && realWasHeld_[0]; }

    // --- Keys ---
    bool key(KeyCode k) const { return keys_[index(k)]; }
    bool keyDown(KeyCode k) const { return keys_[index(k)] && !keysBefore_[index(k)]; }
    bool keyUp(KeyCode k) const { return !keys_[index(k)] && keysBefore_[index(k)]; }

    Vec3 acceleration() const { return acceleration_; }

    // Forgets every finger, button and key (a scene that wants a clean slate,
    // a window losing focus).
    void reset();

private:
    static bool valid(int b) { return b >= 0 && b < kMouseButtonCount; }
    static int index(KeyCode k) { return static_cast<int>(k); }
    // Applies one event; false when it must wait for the next frame.
    bool apply(const DeviceEvent& e);
    Touch* findTouch(int fingerId);

    std::vector<Touch> touches_;
    std::set<int> ignoredFingers_;  // landed while multi-touch was off
    std::set<int> changedFingers_;  // went down or up this frame
    int primaryFinger_ = -1;

    std::array<bool, kMouseButtonCount> realHeld_{};
    std::array<bool, kMouseButtonCount> realWasHeld_{};
    std::array<bool, kMouseButtonCount> held_{};
    std::array<bool, kMouseButtonCount> wasHeld_{};
    std::array<bool, kMouseButtonCount> canceled_{};  // this frame's release was a cancel
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
    bool mouseJumped_ = false;

    std::array<bool, kKeyCodeCount> keys_{};
    std::array<bool, kKeyCodeCount> keysBefore_{};
    std::array<bool, kKeyCodeCount> keysChanged_{};

    Vec3 acceleration_;
};

}  // namespace sl
