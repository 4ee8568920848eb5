/*
 * Confines a dragged soap cutter after the base has moved it: x is pinned while y and z are
 * clamped separately, so a drag to y 5.2, z -1 ends at (0.97, 4.85, -1).
 */
#include "game/tools/drag_cutter2.h"

#include <algorithm>

#include "game/tools/gloss_applicator.h"

void drag_cutter2::describe(sl::ClassBuilder<drag_cutter2>& c) {
    c.inherit<TouchDrag>();
}

void drag_cutter2::onPress() {
    tools::applicatorPressed(target.get(), gameObject());
}

void drag_cutter2::onDrag() {
    const std::string& dragged = target->name();
    if (dragged != "cutter" && dragged != "cutter2")
        return;
    const sl::Vec3 p = transform().localPosition();
    transform().setLocalPosition(
        {0.97f, std::clamp(p.y, 2.07f, 4.85f), std::clamp(p.z, -2.43f, -0.83f)});
}

SL_REGISTER(drag_cutter2);
