// Layout of a user-interface element inside its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), a size
// added to the anchored span and a position of the pivot from the anchors.
// Units are the canvas's reference units.
//
// The object's Transform adds its local scale (x, y), applied around the
// pivot to the element and everything under it, so scaling a control to 0
// makes it vanish and stop taking clicks; and its local position (x, y),
// in canvas units, added to anchoredPosition, so a script that tweens an
// element's position moves it. Rotation is not used.
// An object under a canvas without this component fills its parent.
#pragma once

#include "platform/core/class_builder.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sl {

struct Rect {
    Vec2 min{};
    Vec2 max{};
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    float area() const { return (max.x - min.x) * (max.y - min.y); }
};

class RectTransform : public Component {
public:
    static void describe(ClassBuilder<RectTransform>& c);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
};

}  // namespace sl
