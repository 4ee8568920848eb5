/*
 * Adds a sound and a fixed paste height to the drag and return of drag_polish.
 */
#include "game/activities/gold/drag_tube.h"

#include "game/activities/gold/gold_pieces.h"

void drag_tube::describe(sl::ClassBuilder<drag_tube>& c) {
    c.inherit<drag_polish>();
    SL_BIND(c, tubeS);
}

void drag_tube::onPress() {
    if (targetIsOwn())
        gold::playUnlessPlaying(tubeS.get());
}

void drag_tube::onRelease() {
    // Stopped ahead of the targetIsOwn test in drag_polish::onRelease, so a release with another
    // target ends the sound too.
    gold::stopSound(tubeS.get());
    drag_polish::onRelease();
}

void drag_tube::onDrag() {
    if (target->name() != "tube1")
        return;
    const sl::Vec3 p = transform().localPosition();
    transform().setLocalPosition({p.x, -13.67f, p.z});
}

SL_REGISTER(drag_tube);
