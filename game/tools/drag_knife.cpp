/*
 * Snaps a dragged knife to a fixed place when its local x enters an open range; the landing x of
 * -5.315032 lies outside that range, so the snap does not retrigger itself.
 */
#include "game/tools/drag_knife.h"

#include "game/tools/gloss_applicator.h"

void drag_knife::describe(sl::ClassBuilder<drag_knife>& c) {
    c.inherit<TouchDrag>();
}

void drag_knife::onPress() {
    tools::applicatorPressed(target.get(), gameObject());
}

void drag_knife::onRelease() {
    tools::applicatorReleased(target.get());
}

void drag_knife::onDrag() {
    if (gameObject().name() != "knife")
        return;
    const float x = transform().localPosition().x;
    if (x > 2.523142f && x < 9.8f)
        transform().setLocalPosition({-5.315032f, 9.8f, 8.95f});
}

SL_REGISTER(drag_knife);
