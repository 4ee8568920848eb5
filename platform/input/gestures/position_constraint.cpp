/*
 * Clamps the object's local position on the chosen axes, from LateUpdate or when "Apply" is called
 * by name.
 */
#include "platform/input/gestures/position_constraint.h"

#include <algorithm>

namespace sl {

void PositionConstraint::describe(ClassBuilder<PositionConstraint>& c) {
    SL_BIND(c, constrainX);
    SL_BIND(c, xRange);
    SL_BIND(c, constrainY);
    SL_BIND(c, yRange);
    SL_BIND(c, constrainZ);
    SL_BIND(c, zRange);
    c.method("Apply", &PositionConstraint::apply);
}

static float clampTo(float v, Vec2 range) {
    // std::clamp needs low before high, so a range may be written either way round: (5, -5) acts
    // as -5 to 5.
    float lo = std::min(range.x, range.y), hi = std::max(range.x, range.y);
    return std::clamp(v, lo, hi);
}

Vec3 PositionConstraint::clamp(Vec3 p) const {
    if (constrainX)
        p.x = clampTo(p.x, xRange);
    if (constrainY)
        p.y = clampTo(p.y, yRange);
    if (constrainZ)
        p.z = clampTo(p.z, zRange);
    return p;
}

void PositionConstraint::apply() {
    Vec3 p = transform().localPosition();
    Vec3 clamped = clamp(p);
    // An object already inside its ranges is not written to.
    if (!(clamped == p))
        transform().setLocalPosition(clamped);
}

SL_REGISTER(PositionConstraint);

}  // namespace sl
