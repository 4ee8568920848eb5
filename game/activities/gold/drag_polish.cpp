/*
 * Puts the object back at old_pos when its own drag is released.
 */
#include "game/activities/gold/drag_polish.h"

void drag_polish::describe(sl::ClassBuilder<drag_polish>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
}

void drag_polish::onRelease() {
    if (targetIsOwn())
        transform().setLocalPosition(old_pos);
}

SL_REGISTER(drag_polish);
