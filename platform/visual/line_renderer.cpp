/*
 * Binds the line's fields and one method for data and scripts, and resizes its list of points.
 */
#include "platform/visual/line_renderer.h"

#include <algorithm>

namespace sl {

void LineRenderer::describe(ClassBuilder<LineRenderer>& c) {
    SL_BIND(c, positions);
    SL_BIND(c, startWidth);
    SL_BIND(c, endWidth);
    SL_BIND(c, startColor);
    SL_BIND(c, endColor);
    SL_BIND(c, useWorldSpace);
    SL_BIND(c, loop);
    SL_BIND(c, sortingOrder);
    SL_BIND(c, material);
    c.method("SetPositionCount", &LineRenderer::setPositionCount);
}

void LineRenderer::setPositionCount(int count) {
    // Without the max, a negative count would become a huge size_t; here it empties the list.
    positions.resize(static_cast<size_t>(std::max(0, count)), Vec3::zero());
}

SL_REGISTER(LineRenderer);

}  // namespace sl
