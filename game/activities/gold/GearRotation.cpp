/*
 * Turns the object from pointer movement and starts its sound on dragging or collision. Awake
 * makes sure there is an audio source, which the two handlers then share.
 */
#include "game/activities/gold/GearRotation.h"

#include "platform/input/input.h"

namespace {
constexpr float kDegreesPerRadian = 0.017453292f;  // the factor the turn is written with
}

void GearRotation::describe(sl::ClassBuilder<GearRotation>& c) {
    SL_BIND(c, isOnDragSound);
    SL_BIND(c, speed);
    SL_BIND(c, audioSource);
    SL_BIND(c, clip);
}

void GearRotation::Awake() {
    // A source bound in the scene is kept with its own settings; `clip` is used only for the one
    // added below.
    if (audioSource)
        return;
    auto* source = gameObject().addComponent<sl::AudioSource>();
    source->setClip(clip);
    source->setPlayOnAwake(false);
    source->stop();
    audioSource = sl::Ref<sl::AudioSource>(source);
}

void GearRotation::OnMouseDrag() {
    const float dx = sl::Input::getAxis("Mouse X");
    const float dy = sl::Input::getAxis("Mouse Y");
    sl::Transform& t = transform();
    const bool moved = dx != 0 || dy != 0;
    // At speed 2000 an axis value of 0.5 turns about 17.45 degrees; an equal value on the other
    // axis turns it back by the same amount.
    t.rotate(sl::Vec3{0, -1, 0} * (dx * speed * kDegreesPerRadian));
    t.rotate(sl::Vec3{0, 1, 0} * (dy * speed * kDegreesPerRadian));
    if (isOnDragSound && audioSource && !audioSource->isPlaying()) {
        if (moved)
            audioSource->play();
        else
            audioSource->pause();
    }
}

void GearRotation::OnCollisionEnter(const sl::Collision&) {
    // A collision plays the sound whatever isOnDragSound says.
    if (audioSource)
        audioSource->play();
}

SL_REGISTER(GearRotation);
