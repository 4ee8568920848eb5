// A half-line in world space: the pointer's line of sight from a camera, or
// a query from a script. The direction is normalised by the queries.
#pragma once

#include "platform/core/math.h"

namespace sl {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    Vec3 getPoint(float distance) const { return origin + normalize(direction) * distance; }
};

}  // namespace sl
