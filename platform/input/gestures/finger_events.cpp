#include "platform/input/gestures/finger_events.h"

#include "platform/input/input_system.h"

namespace sl {

static const bool registeredDown = registerClass<FingerDownEvent>("FingerDownEvent");
static const bool registeredUp = registerClass<FingerUpEvent>("FingerUpEvent");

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
