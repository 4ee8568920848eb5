/*
 * Clamps the racket's local height and resets its local x and z, so a drag to y 20 ends at 18 and
 * one to y 1 ends at 1.27.
 */
#include "game/activities/freeplay/drag_racket.h"

#include <algorithm>

void drag_racket::describe(sl::ClassBuilder<drag_racket>& c) {
    c.inherit<TouchDrag>();
}

void drag_racket::everyFrame() {
    sl::Transform& t = transform();
    const float y = std::clamp(t.localPosition().y, kMinY, kMaxY);
    t.setLocalPosition({kRailX, y, kRailZ});
}

SL_REGISTER(drag_racket);
