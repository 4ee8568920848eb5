// Operations named in data, called when a finger goes down or comes up.
//
// FingerDownEvent: a finger lands on the object (its collider or a child's),
// or anywhere with `anywhere` on.
// FingerUpEvent: a finger that landed on the object lifts, wherever it is
// then (like OnMouseUp), or any finger lifts with `anywhere` on.
// FingerHoldEvent: on each frame after the landing that a finger which
// landed on the object stays down (wherever it is now), or only on the
// frames it moved with `onlyWhenMoving`; once per frame however many
// fingers hold it, so two fingers on a bottle do not pour twice as fast.
// All check in Update; see bound_operation.h for the operation list.
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/script.h"
#include "platform/input/gestures/bound_operation.h"

namespace sl {

class FingerDownEvent : public Script {
public:
    bool anywhere = false;
    std::vector<BoundOperation> operations;

    void Update() override;
    static void describe(ClassBuilder<FingerDownEvent>& c);
};

class FingerUpEvent : public Script {
public:
    bool anywhere = false;
    std::vector<BoundOperation> operations;

    void Update() override;
    static void describe(ClassBuilder<FingerUpEvent>& c);
};

class FingerHoldEvent : public Script {
public:
    bool onlyWhenMoving = false;
    std::vector<BoundOperation> operations;

    void Update() override;
    static void describe(ClassBuilder<FingerHoldEvent>& c);
};

// True when a finger that landed on `object` is held this frame (moved
// this frame, with onlyWhenMoving), not counting its landing frame.
bool fingerHolds(const GameObject& object, bool onlyWhenMoving);

}  // namespace sl
