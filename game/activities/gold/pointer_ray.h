// The ray the gold scripts cast through the finger: from the main camera
// through the pointer, 100 units long, hitting triggers too (the physics
// default), so the scenes keep their trigger zones out of its way.
#pragma once

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace gold {

inline constexpr float kTapReach = 100;

// The object of the first collider under the pointer, or nullptr (also
// when there is no main camera).
inline sl::GameObject* objectUnderPointer() {
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        return nullptr;
    sl::RaycastHit hit;
    if (!sl::Physics::raycast(camera->screenPointToRay(sl::Input::mousePosition()), hit, kTapReach))
        return nullptr;
    return hit.object();
}

}  // namespace gold
