/*
 * Turns the device's event queue into one frame of input. beginFrame ages last frame's touches,
 * applies events until one has to wait, then lets the primary finger drive the mouse. apply
 * returns true when an event is used up or dropped, and false to leave it at the front of the
 * queue. realHeld_ holds the mouse's own buttons; held_ adds the finger to them.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace sl {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

const Touch* InputState::touchById(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId)
            return &t;
    }
    return nullptr;
}

// The pointer is good only until touches_ gains or loses an element.
Touch* InputState::findTouch(int fingerId) {
    for (Touch& t : touches_) {
        if (t.fingerId == fingerId)
            return &t;
    }
    return nullptr;
}

void InputState::reset() {
    *this = InputState{};
}

void InputState::beginFrame(InputDevice& device) {
    // Last frame's lifted fingers are gone; the rest hold still until an
    // event moves them.
    std::erase_if(touches_, [](const Touch& t) { return !t.isDown(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Runs before the new events, so a finger that lifted last frame and lands again under the
    // same id is chosen afresh.
    if (primaryFinger_ >= 0 && !findTouch(primaryFinger_))
        primaryFinger_ = -1;
    changedFingers_.clear();
    keysChanged_ = {};
    keysBefore_ = keys_;
    // Taken before any event is applied: apply compares it with realHeld_ to see whether a button
    // has already changed this frame.
    realWasHeld_ = realHeld_;
    wasHeld_ = held_;
    canceled_ = {};
    Vec2 mouseBefore = mousePosition_;
    mouseJumped_ = false;

    auto& queue = device.queue();
    // Stops at the first refused event, which holds back everything behind it and so keeps the
    // order.
    while (!queue.empty() && apply(queue.front()))
        queue.pop_front();

    // The primary finger: the first one down, kept until it lifts.
    if (primaryFinger_ < 0) {
        for (const Touch& t : touches_) {
            // Only a finger landing this frame qualifies: one already down does not take over the
            // mouse when the primary finger lifts.
            if (t.phase == TouchPhase::Began) {
                primaryFinger_ = t.fingerId;
                mouseJumped_ = true;
                break;
            }
        }
    }
    // Rebuilt each frame from the real buttons, so the finger's press ends when it lifts.
    held_ = realHeld_;
    if (mouseFromTouch && primaryFinger_ >= 0) {
        // Found for certain: a finger that lifts this frame stays in touches_ until the next
        // beginFrame.
        const Touch* primary = findTouch(primaryFinger_);
        mousePosition_ = primary->position;
        if (primary->isDown())
            held_[0] = true;
        else if (primary->phase == TouchPhase::Canceled)
            canceled_[0] = true;
    }
    // A finger landing at (300, 200) with the pointer at (10, 10) would otherwise report a
    // movement of (290, 190).
    mouseDelta_ = mouseJumped_ && mouseFromTouch ? Vec2{} : mousePosition_ - mouseBefore;
}

bool InputState::apply(const DeviceEvent& e) {
    Vec2 point{e.value.x, e.value.y};
    switch (e.kind) {
        case DeviceEvent::Kind::FingerDown: {
            if (changedFingers_.count(e.id))
                return false;
            if (findTouch(e.id) || ignoredFingers_.count(e.id))
                return true;  // already down: the device repeated itself
            bool anotherDown = std::any_of(touches_.begin(), touches_.end(),
                                           [](const Touch& t) { return t.isDown(); });
            // With multi-touch off, an extra finger stays ignored until its own up or cancel, even
            // if the first one lifts earlier. A finger that has ended this frame no longer blocks
            // a new one.
            if (!multiTouchEnabled && anotherDown) {
                ignoredFingers_.insert(e.id);
                return true;
            }
            Touch t;
            t.fingerId = e.id;
            t.position = t.startPosition = point;
            t.phase = TouchPhase::Began;
            touches_.push_back(t);
            changedFingers_.insert(e.id);
            return true;
        }
        case DeviceEvent::Kind::FingerMove: {
            Touch* t = findTouch(e.id);
            if (!t || !t->isDown())
                return true;  // a finger that is not down (or is ignored) has nowhere to move
            if (t->phase == TouchPhase::Began)
                return false;  // a finger reports where it landed on its first frame
            if (point == t->position)
                return true;
            // Several moves in one frame add up: 0 to 3 to 5 gives a delta of 5.
            t->deltaPosition = t->deltaPosition + (point - t->position);
            t->position = point;
            t->phase = TouchPhase::Moved;
            return true;
        }
        case DeviceEvent::Kind::FingerUp:
        case DeviceEvent::Kind::FingerCancel: {
            // Comes first because an ignored finger has no touch; its release only ends the
            // ignoring.
            if (ignoredFingers_.erase(e.id))
                return true;
            if (changedFingers_.count(e.id))
                return false;
            Touch* t = findTouch(e.id);
            if (!t || !t->isDown())
                return true;
            // Only the phase changes, so the position and delta of a move earlier in this frame
            // are kept.
            t->phase =
                e.kind == DeviceEvent::Kind::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            changedFingers_.insert(e.id);
            return true;
        }
        case DeviceEvent::Kind::MouseMove:
            mousePosition_ = point;
            return true;
        case DeviceEvent::Kind::MouseDown:
        case DeviceEvent::Kind::MouseUp:
        case DeviceEvent::Kind::MouseCancel: {
            if (!valid(e.id))
                return true;
            bool down = e.kind == DeviceEvent::Kind::MouseDown;
            if (realHeld_[e.id] == down)
                return true;
            // For a press and release queued together, the press makes realHeld_ differ from
            // realWasHeld_, so the release waits a frame.
            if (realHeld_[e.id] != realWasHeld_[e.id])
                return false;  // already changed this frame
            realHeld_[e.id] = down;
            if (e.kind == DeviceEvent::Kind::MouseCancel)
                canceled_[e.id] = true;
            return true;
        }
        case DeviceEvent::Kind::KeyDown:
        case DeviceEvent::Kind::KeyUp: {
            int k = index(e.key);
            bool down = e.kind == DeviceEvent::Kind::KeyDown;
            if (keys_[k] == down)
                return true;
            // The same rule for keys, kept with a flag per key.
            if (keysChanged_[k])
                return false;
            keys_[k] = down;
            keysChanged_[k] = true;
            return true;
        }
        case DeviceEvent::Kind::Acceleration:
            // With several readings in one frame the last one wins.
            acceleration_ = e.value;
            return true;
    }
    return true;
}

}  // namespace sl
