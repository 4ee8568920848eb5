#include "platform/visual/line_renderer.h"

#include <algorithm>
#include <cmath>

namespace sl {

void LineRenderer::describe(ClassBuilder<LineRenderer>& c) {
    SL_BIND(c, positions);
    SL_BIND(c, startWidth);
    SL_BIND(c, endWidth);
    SL_BIND(c, startColor);
    SL_BIND(c, endColor);
    SL_BIND(c, useWorldSpace);
    SL_BIND(c, loop);
    c.method("SetPositionCount", &LineRenderer::setPositionCount);
}

void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<size_t>(std::max(0, count)), Vec3::zero());
}

void Spline::describe(ClassBuilder<Spline>& c) {
    SL_BIND(c, points);
    SL_BIND(c, closed);
}

void Spline::setPoint(int index, Vec3 p) {
    if (index == pointCount()) {
        points.push_back(p);
        return;
    }
    points[index] = p;
}

void Spline::removePoint(int index) {
    (void)points[index];  // checks the index
    points.erase(points.begin() + index);
}

Vec3 Spline::evaluate(float t) const {
    const int n = pointCount();
    if (n == 0)
        return Vec3::zero();
    if (n == 1)
        return points[0];
    const int segments = closed ? n : n - 1;
    const float scaled = clamp01(t) * segments;
    const int seg = std::min(static_cast<int>(scaled), segments - 1);
    const float u = scaled - seg;
    auto at = [&](int i) {
        if (closed)
            return points[((i % n) + n) % n];
        return points[std::clamp(i, 0, n - 1)];
    };
    const Vec3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
    const float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

std::vector<Vec3> Spline::sample(int count) const {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i)
        out.push_back(evaluate(count > 1 ? static_cast<float>(i) / (count - 1) : 0));
    return out;
}

SL_REGISTER(LineRenderer);
SL_REGISTER(Spline);

}  // namespace sl
