/*
 * Keeps a dragged cutting wire on a vertical rail and returns it on release. OnEnable picks the
 * rail's x once, from the last wire stage found active, and onDrag then overrides the dragged
 * position with it.
 */
#include "game/activities/gold/drag_lipstick_gold.h"

#include <algorithm>
#include <array>

namespace {
constexpr std::array<float, 4> kRails = {24.72f, 24.14f, 23.7f, 23.35f};
}

void drag_lipstick_gold::describe(sl::ClassBuilder<drag_lipstick_gold>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
    SL_BIND(c, xVal);
    SL_BIND(c, wire);
}

void drag_lipstick_gold::OnEnable() {
    if (railChosen_)
        return;
    railChosen_ = true;
    for (size_t stage = 0; stage < kRails.size(); ++stage)
        if (wire.has(static_cast<long>(stage)) && wire[stage] && wire[stage]->activeSelf())
            xVal = kRails[stage];
}

void drag_lipstick_gold::onDrag() {
    if (!target->compareTag("wire"))
        return;
    const sl::Vec3 p = transform().localPosition();
    // Only y follows the finger, within its limits: a drag to y -10 stops at -11.7.
    transform().setLocalPosition({xVal, std::clamp(p.y, -16.53f, -11.7f), -0.7f});
}

void drag_lipstick_gold::onRelease() {
    if (targetIsOwn())
        transform().setLocalPosition(old_pos);
}

SL_REGISTER(drag_lipstick_gold);
