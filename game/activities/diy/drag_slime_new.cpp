/*
 * Ties a dragged slime's sound and vibration to the touch. A press starts the vibration routine,
 * each drag restarts the sound if it has run out, and the release ends both.
 */
#include "game/activities/diy/drag_slime_new.h"

#include "game/activities/diy/medium_pulses.h"

using namespace sl;

void drag_slime_new::describe(ClassBuilder<drag_slime_new>& c) {
    c.inherit<TouchDrag>();
    SL_BIND(c, old_pos);
    SL_BIND(c, jellyS);
    SL_BIND(c, playVibration);
}

void drag_slime_new::Start() {
    isMouseDrag = false;
}

void drag_slime_new::onPress() {
    if (isMouseDrag) {
        // A quick second press would otherwise leave two pulse routines running together.
        stopRoutine("playVibration");
        startRoutine("playVibration");
    }
}

void drag_slime_new::onDrag() {
    if (AudioSource* sound = jellyS.get(); sound && !sound->isPlaying())
        sound->play();
}

void drag_slime_new::onRelease() {
    if (targetIsOwn()) {
        if (GameObject* slime = target.get())
            slime->transform().setLocalPosition(old_pos);
    }
    if (AudioSource* sound = jellyS.get())
        sound->stop();
    stopRoutine("playVibration");
}

Routine drag_slime_new::playVibration() {
    // The last pulse comes at 19 x 0.2 = 3.8 s; a longer hold goes on without buzzing.
    return mediumPulses(20, 0.2f);
}

SL_REGISTER(drag_slime_new);
