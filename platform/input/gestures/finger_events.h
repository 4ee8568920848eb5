// Operations named in data, called when a finger goes down or comes up.
//
// FingerDownEvent: a finger lands on the object (its collider or a child's),
// or anywhere with `anywhere` on.
// FingerUpEvent: a finger that landed on the object lifts, wherever it is
// then (like OnMouseUp), or any finger lifts with `anywhere` on.
// Both check in Update; see bound_operation.h for the operation list.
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

}  // namespace sl
