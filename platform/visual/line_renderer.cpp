#include "platform/visual/line_renderer.h"

#include <algorithm>

namespace sl {

void LineRenderer::describe(ClassBuilder<LineRenderer>& c) {
    c.field("positions", &LineRenderer::positions);
    c.field("startWidth", &LineRenderer::startWidth);
    c.field("endWidth", &LineRenderer::endWidth);
    c.field("startColor", &LineRenderer::startColor);
    c.field("endColor", &LineRenderer::endColor);
    c.field("useWorldSpace", &LineRenderer::useWorldSpace);
    c.field("loop", &LineRenderer::loop);
    c.field("sortingOrder", &LineRenderer::sortingOrder);
    c.field("material", &LineRenderer::material);
    c.method("SetPositionCount", &LineRenderer::setPositionCount);
}

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)), Vec3::zero());
}

static const bool registeredLine = registerClass<LineRenderer>("LineRenderer");

}  // namespace sl
