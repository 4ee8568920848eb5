/*
 * Lines up the active children in a row or column by their own sizes and measures the room they
 * need. layout() rewrites the children's anchors and positions, while preferredSize() only reads.
 * Padding holds left, right, top and bottom in x, y, z and w.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace sl {

void LayoutGroup::layout() {
    // `along` runs from the top-left corner: right for a row, down for a
    // column; anchoredPosition places the pivot, so the pivot's share of
    // the size is added.
    float along = horizontal_ ? padding.x : padding.z;
    for (Transform* child : transform().children()) {
        GameObject& g = child->gameObject();
        if (!g.activeSelf())
            continue;
        RectTransform* rt = g.getComponent<RectTransform>();
        if (!rt)
            rt = g.addComponent<RectTransform>();
        // Offsets are then measured from the top-left corner, which is why y is negated below.
        rt->anchorMin = rt->anchorMax = {0, 1};
        const Vec2 size = rt->sizeDelta;
        const Vec2 pivotShare{rt->pivot.x * size.x, (1 - rt->pivot.y) * size.y};
        if (horizontal_) {
            // With left padding 10, spacing 5 and two children 100 wide with centred pivots, the
            // positions are 60 and 165.
            rt->anchoredPosition = {along + pivotShare.x, -(padding.z + pivotShare.y)};
            along += size.x + spacing;
        } else {
            rt->anchoredPosition = {padding.x + pivotShare.x, -(along + pivotShare.y)};
            along += size.y + spacing;
        }
    }
}

Vec2 LayoutGroup::preferredSize() const {
    float along = 0, across = 0;
    int count = 0;
    for (Transform* child : transform().children()) {
        const GameObject& g = child->gameObject();
        const RectTransform* rt = g.getComponent<RectTransform>();
        // A child without a RectTransform counts only once layout() has given it one.
        if (!g.activeSelf() || !rt)
            continue;
        const Vec2 size = rt->sizeDelta;
        along += horizontal_ ? size.x : size.y;
        across = std::max(across, horizontal_ ? size.y : size.x);
        ++count;
    }
    // Spacing lies only between children; without this check an empty group would subtract one
    // gap.
    if (count > 1)
        along += spacing * static_cast<float>(count - 1);
    const float padAlongX = padding.x + padding.y, padAlongY = padding.z + padding.w;
    return horizontal_ ? Vec2{along + padAlongX, across + padAlongY}
                       : Vec2{across + padAlongX, along + padAlongY};
}

SL_REGISTER(HorizontalLayoutGroup);
SL_REGISTER(VerticalLayoutGroup);

}  // namespace sl
