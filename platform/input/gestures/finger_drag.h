// Drags its object with a finger: the object keeps its depth from the main
// camera and the offset it had from the finger when the drag began, so it
// moves exactly as far on screen as the finger does.
//
// By default only a finger that lands on the object (its collider or a
// child's) drags it; with requireTouchOnObject off, any finger does. One
// finger drags at a time. The move happens in Update, so a
// PositionConstraint (LateUpdate) clamps the result of every drag.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/script.h"
#include "platform/input/gestures/finger_claim.h"

namespace sl {

class FingerDrag : public Script {
public:
    bool requireTouchOnObject = true;

    bool dragging() const { return finger_.held(); }

    void Update() override;
    void OnDisable() override { finger_.release(); }
    static void describe(ClassBuilder<FingerDrag>& c);

private:
    FingerClaim finger_;
    Vec3 startScreen_;  // the object's screen point when the drag began
    Vec2 fingerStart_;
};

}  // namespace sl
