// The device side of input: what fingers, the mouse, keys and the
// accelerometer did, as a queue of events. The headless harness and the
// window both feed it; the engine's Input system turns the queue into each
// frame's state at the start of the frame.
//
// Events keep their order. A finger, mouse button or key changes between
// up and down at most once per frame: an event that would change it a second
// time (a press and a release queued together) waits, with everything queued
// after it, for the next frame. So a tap queued in one go still shows a
// Began frame and an Ended frame, as on a real screen.
#pragma once

#include <deque>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace sl {

struct DeviceEvent {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        MouseCancel,
        KeyDown,
        KeyUp,
        Acceleration,
    };
    Kind kind;
    int id = 0;  // finger id or mouse button
    KeyCode key = KeyCode::Escape;
    Vec3 value;  // screen point (x, y) or acceleration
};

class InputDevice {
public:
    void fingerDown(int fingerId, Vec2 screenPoint) {
        push({DeviceEvent::Kind::FingerDown, fingerId, {}, {screenPoint.x, screenPoint.y, 0}});
    }
    void fingerMove(int fingerId, Vec2 screenPoint) {
        push({DeviceEvent::Kind::FingerMove, fingerId, {}, {screenPoint.x, screenPoint.y, 0}});
    }
    void fingerUp(int fingerId) { push({DeviceEvent::Kind::FingerUp, fingerId, {}, {}}); }
    void fingerCancel(int fingerId) { push({DeviceEvent::Kind::FingerCancel, fingerId, {}, {}}); }
    void mouseMove(Vec2 screenPoint) {
        push({DeviceEvent::Kind::MouseMove, 0, {}, {screenPoint.x, screenPoint.y, 0}});
    }
    void mouseDown(int button) { push({DeviceEvent::Kind::MouseDown, button, {}, {}}); }
    void mouseUp(int button) { push({DeviceEvent::Kind::MouseUp, button, {}, {}}); }
    // The button let go without a click meant (the window lost focus).
    void mouseCancel(int button) { push({DeviceEvent::Kind::MouseCancel, button, {}, {}}); }
    void keyDown(KeyCode key) { push({DeviceEvent::Kind::KeyDown, 0, key, {}}); }
    void keyUp(KeyCode key) { push({DeviceEvent::Kind::KeyUp, 0, key, {}}); }
    void setAcceleration(Vec3 g) { push({DeviceEvent::Kind::Acceleration, 0, {}, g}); }

    bool empty() const { return queue_.empty(); }
    size_t pending() const { return queue_.size(); }
    std::deque<DeviceEvent>& queue() { return queue_; }
    void clear() { queue_.clear(); }

private:
    void push(DeviceEvent e) { queue_.push_back(e); }
    std::deque<DeviceEvent> queue_;
};

}  // namespace sl
