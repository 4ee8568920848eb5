/*
 * Checks this frame's fingers in each component's Update and calls the bound operations on a
 * match. The down and up events call them once per matching finger, so two fingers landing
 * together call them twice. The hold event asks fingerHolds for a single yes or no, so it calls
 * them once per frame at most.
 */
#include "platform/input/gestures/finger_events.h"

#include "platform/input/input_system.h"

namespace sl {

void FingerHoldEvent::describe(ClassBuilder<FingerHoldEvent>& c) {
    SL_BIND(c, onlyWhenMoving);
    SL_BIND(c, operations);
}

bool fingerHolds(const GameObject& object, bool onlyWhenMoving) {
    for (const Finger& f : inputSystem(object.engine()).fingers()) {
        // Began is in neither case, so the landing frame does not count as holding.
        const bool held = onlyWhenMoving ? f.phase == TouchPhase::Moved
                                         : f.phase == TouchPhase::Moved ||
                                               f.phase == TouchPhase::Stationary;
        if (held && f.landedOn(object))
            return true;
    }
    return false;
}

void FingerHoldEvent::Update() {
    // The walk over the fingers has ended before an operation runs, so no copy of the list is
    // needed.
    if (fingerHolds(gameObject(), onlyWhenMoving))
        callBoundOperations(*this, operations);
}

void FingerDownEvent::describe(ClassBuilder<FingerDownEvent>& c) {
    SL_BIND(c, anywhere);
    SL_BIND(c, operations);
}

void FingerUpEvent::describe(ClassBuilder<FingerUpEvent>& c) {
    SL_BIND(c, anywhere);
    SL_BIND(c, operations);
}

void FingerDownEvent::Update() {
    // A copy: an operation may change the fingers' owner (a scene load).
    std::vector<Finger> fingers = inputSystem(gameObject().engine()).fingers();
    for (const Finger& f : fingers) {
        if (f.began() && (anywhere || f.landedOn(gameObject())))
            callBoundOperations(*this, operations);
    }
}

void FingerUpEvent::Update() {
    std::vector<Finger> fingers = inputSystem(gameObject().engine()).fingers();
    for (const Finger& f : fingers) {
        // A canceled finger counts as lifted too, so these operations also run when a touch is
        // canceled.
        if (f.lifted() && (anywhere || f.landedOn(gameObject())))
            callBoundOperations(*this, operations);
    }
}

SL_REGISTER(FingerDownEvent);
SL_REGISTER(FingerUpEvent);
SL_REGISTER(FingerHoldEvent);

}  // namespace sl
