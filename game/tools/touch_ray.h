// The object under the finger, for the tap tools: the first collider a ray
// from the main camera through the primary touch point meets within
// `maxDistance` (triggers included). A scene without a main camera ends the
// calling callback with a logged error.
#pragma once

#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/script.h"

namespace tools {

inline sl::GameObject* objectUnderTouch(float maxDistance) {
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        throw sl::MissingReference("no main camera to aim the touch");
    sl::RaycastHit hit;
    if (!sl::Physics::raycast(camera->screenPointToRay(sl::Input::mousePosition()), hit,
                              maxDistance))
        return nullptr;
    return hit.object();
}

}  // namespace tools
