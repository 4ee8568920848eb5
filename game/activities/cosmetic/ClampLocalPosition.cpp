/*
 * Clamps a copy of the local position axis by axis and writes it back only when a clamp changed
 * it.
 */
#include "game/activities/cosmetic/ClampLocalPosition.h"

#include <algorithm>

using namespace sl;

void ClampLocalPosition::describe(ClassBuilder<ClampLocalPosition>& c) {
    SL_BIND(c, x);
    SL_BIND(c, y);
    SL_BIND(c, z);
    SL_BIND(c, xMin);
    SL_BIND(c, xMax);
    SL_BIND(c, yMin);
    SL_BIND(c, yMax);
    SL_BIND(c, zMin);
    SL_BIND(c, zMax);
}

void ClampLocalPosition::LateUpdate() {
    Vec3 p = transform().localPosition();
    // Each enabled axis needs its min no greater than its max, as std::clamp requires; bounds left
    // at 0 pin the axis to 0.
    if (x)
        p.x = std::clamp(p.x, xMin, xMax);
    if (y)
        p.y = std::clamp(p.y, yMin, yMax);
    if (z)
        p.z = std::clamp(p.z, zMin, zMax);
    if (p != transform().localPosition())
        transform().setLocalPosition(p);
}

SL_REGISTER(ClampLocalPosition);
