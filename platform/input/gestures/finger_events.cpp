#include "platform/input/gestures/finger_events.h"

#include "platform/input/input_system.h"

namespace sl {

static const bool registeredDown = registerClass<FingerDownEvent>("FingerDownEvent");
static const bool registeredUp = registerClass<FingerUpEvent>("FingerUpEvent");
static const bool registeredHold = registerClass<FingerHoldEvent>("FingerHoldEvent");

void FingerHoldEvent::describe(ClassBuilder<FingerHoldEvent>& c) {
    c.field("onlyWhenMoving", &FingerHoldEvent::onlyWhenMoving);
    c.field("operations", &FingerHoldEvent::operations);
}

bool fingerHolds(const GameObject& object, bool onlyWhenMoving) {
    for (const Finger& f : inputSystem(object.engine()).fingers()) {
        const bool held = onlyWhenMoving ? f.phase == TouchPhase::Moved
                                         : f.phase == TouchPhase::Moved ||
                                               f.phase == TouchPhase::Stationary;
        if (held && f.landedOn(object))
            return true;
    }
    return false;
}

void FingerHoldEvent::Update() {
    if (fingerHolds(gameObject(), onlyWhenMoving))
        callBoundOperations(*this, operations);
}

void FingerDownEvent::describe(ClassBuilder<FingerDownEvent>& c) {
    c.field("anywhere", &FingerDownEvent::anywhere);
    c.field("operations", &FingerDownEvent::operations);
}

void FingerUpEvent::describe(ClassBuilder<FingerUpEvent>& c) {
    c.field("anywhere", &FingerUpEvent::anywhere);
    c.field("operations", &FingerUpEvent::operations);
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
        if (f.lifted() && (anywhere || f.landedOn(gameObject())))
            callBoundOperations(*this, operations);
    }
}

}  // namespace sl
