/*
 * Clamps each axis of the local position separately once the frame's updates have run.
 */
#include "game/tools/ObjectLimitRoller.h"

#include <algorithm>

namespace {

// With bounds 0 and 1, -0.4 becomes 0, 1.3 becomes 1 and 0.5 is unchanged.
float clampTo(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

}  // namespace

void ObjectLimitRoller::describe(sl::ClassBuilder<ObjectLimitRoller>& c) {
    SL_BIND(c, minX);
    SL_BIND(c, maxX);
    SL_BIND(c, minY);
    SL_BIND(c, maxY);
    SL_BIND(c, minZ);
    SL_BIND(c, maxZ);
}

void ObjectLimitRoller::LateUpdate() {
    const sl::Vec3 p = transform().localPosition();
    transform().setLocalPosition(
        {clampTo(p.x, minX, maxX), clampTo(p.y, minY, maxY), clampTo(p.z, minZ, maxZ)});
}

SL_REGISTER(ObjectLimitRoller);
