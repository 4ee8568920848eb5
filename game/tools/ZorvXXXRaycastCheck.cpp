/*
 * Held-pointer frames that hit a collider produce one marker each; a released button, a missing
 * camera or a missed ray returns early and leaves offset as it was.
 */
#include "game/tools/ZorvXXXRaycastCheck.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

using namespace sl;

void ZorvXXXRaycastCheck::describe(ClassBuilder<ZorvXXXRaycastCheck>& c) {
    SL_BIND(c, screenPoint);
    SL_BIND(c, offset);
}

void ZorvXXXRaycastCheck::Update() {
    if (!Input::getMouseButton(0))
        return;
    Camera* camera = Camera::main();
    if (!camera)
        return;
    const Vec3 finger = Input::mousePosition();
    if (!Physics::raycast(camera->screenPointToRay(finger), 100))
        return;
    // Stored before the lookup, so offset changes even when there is no circle to copy.
    offset = camera->screenToWorldPoint({finger.x, finger.y, screenPoint.z});
    GameObject* circle = find("circle");
    if (!circle) {
        log::warning("ZorvXXXRaycastCheck: no \"circle\" to copy");
        return;
    }
    instantiate(*circle, {offset.x, offset.y, 0}, Quat::identity());
}

SL_REGISTER(ZorvXXXRaycastCheck);
