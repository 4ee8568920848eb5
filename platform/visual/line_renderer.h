// A renderer of a polyline with width and colour: a camera-facing ribbon
// drawn among the blended items by `sortingOrder`, tinted (and textured)
// by its `material` when it has one. Splines: platform/visual/spline.h.
#pragma once

#include <vector>

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/list.h"
#include "platform/core/math.h"
#include "platform/visual/material.h"
#include "platform/visual/spline.h"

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
    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // tint and texture; none: plain colours

    int positionCount() const { return positions.count(); }
    // Grows or shrinks the list; new points start at the origin.
    void setPositionCount(int count);
    // Index out of range throws ScriptError (logged by the engine).
    void setPosition(int index, Vec3 p) { positions[index] = p; }
    Vec3 getPosition(int index) const { return positions[index]; }
};

}  // namespace sl
