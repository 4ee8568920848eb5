// Turns a stretched strand about the screen axis to point at the finger,
// while the scene's RayCastingSlimeDis is stretching. Angles outside ±30°
// leave the strand where it last pointed.
#pragma once

#include "platform/script.h"

class LookAtMouseSlime : public sl::Script {
public:
    void Update() override;

    // The angle from straight above the object's screen point to the finger,
    // in degrees, positive to the left.
    static float angleToFinger(sl::Vec3 objectScreenPoint, sl::Vec3 finger);
    static constexpr float kLimit = 30.0f;
};
