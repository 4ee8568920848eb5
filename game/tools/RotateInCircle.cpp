/*
 * Multiplies a small turn onto the current local rotation each frame, so rotation set elsewhere is
 * kept.
 */
#include "game/tools/RotateInCircle.h"

void RotateInCircle::describe(sl::ClassBuilder<RotateInCircle>&) {}

void RotateInCircle::Update() {
    sl::Transform& t = transform();
    t.setLocalRotation(t.localRotation() *
                       sl::Quat::angleAxis(kDegreesPerSecond * sl::Time::deltaTime(), sl::Vec3::forward()));
}

SL_REGISTER(RotateInCircle);
