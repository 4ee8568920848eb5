// Keeps its object's local position inside ranges, per axis. It clamps in
// LateUpdate, after every Update of the frame, so whatever dragged or pushed
// the object this frame (a FingerDrag, a script) ends inside the ranges.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/script.h"

namespace sl {

class PositionConstraint : public Script {
public:
    bool constrainX = false;
    Vec2 xRange{0, 0};  // [min, max]
    bool constrainY = false;
    Vec2 yRange{0, 0};
    bool constrainZ = false;
    Vec2 zRange{0, 0};

    // The position clamped to the ranges of the constrained axes.
    Vec3 clamp(Vec3 localPosition) const;
    void apply();

    void LateUpdate() override { apply(); }
    static void describe(ClassBuilder<PositionConstraint>& c);
};

}  // namespace sl
