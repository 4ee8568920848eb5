// Lines: a renderer of a polyline with width and colour, and a spline
// whose control points are set by index and which is sampled smoothly
// (Catmull-Rom through every point) for drawing or moving along.
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/list.h"
#include "platform/core/math.h"

namespace sl {

class LineRenderer : public Component {
public:
    static void describe(ClassBuilder<LineRenderer>& c);

    List<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return positions.count(); }
    // Grows or shrinks the list; new points start at the origin.
    void setPositionCount(int count);
    // Index out of range throws ScriptError (logged by the engine).
    void setPosition(int index, Vec3 p) { positions[index] = p; }
    Vec3 getPosition(int index) const { return positions[index]; }
};

class Spline : public Component {
public:
    static void describe(ClassBuilder<Spline>& c);

    List<Vec3> points;
    bool closed = false;

    int pointCount() const { return points.count(); }
    // Setting one past the end appends; further out is an index error.
    void setPoint(int index, Vec3 p);
    Vec3 getPoint(int index) const { return points[index]; }
    void removePoint(int index);
    // A point on the curve, t from 0 (first point) to 1 (last, or back to
    // the first when closed).
    Vec3 evaluate(float t) const;
    // `count` points spread evenly in t, for drawing.
    std::vector<Vec3> sample(int count) const;
};

}  // namespace sl
