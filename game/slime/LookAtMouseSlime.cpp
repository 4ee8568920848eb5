/*
 * Projects the strand to the screen, measures the angle to the finger there and applies it as a
 * rotation about the forward axis.
 */
#include "game/slime/LookAtMouseSlime.h"

#include <cmath>

#include "game/slime/RayCastingSlime.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"

float LookAtMouseSlime::angleToFinger(sl::Vec3 objectScreenPoint, sl::Vec3 finger) {
    // A finger 50 right and 100 above gives about -26.6 degrees and turns the strand; 100 right
    // and 100 above gives -45, which Update ignores.
    return -std::atan2(finger.x - objectScreenPoint.x, finger.y - objectScreenPoint.y) *
           sl::kRadToDeg;
}

void LookAtMouseSlime::Update() {
    RayCastingSlimeDis* stretch = sl::findObjectOfType<RayCastingSlimeDis>();
    sl::Camera* camera = sl::Camera::main();
    if (!stretch || !stretch->isStretching || !camera)
        return;
    sl::Vec3 p = camera->worldToScreenPoint(transform().position());
    float angle = angleToFinger(p, sl::Input::mousePosition());
    if (angle > -kLimit && angle < kLimit)
        transform().setRotation(sl::Quat::angleAxis(angle, sl::Vec3::forward()));
}

SL_REGISTER(LookAtMouseSlime);
