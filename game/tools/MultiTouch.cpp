/*
 * Casts a ray for every current touch each frame and reacts only when the hit object is this
 * script's own. Touches are handled in list order, so with two moving fingers on one hand the
 * later one decides its position.
 */
#include "game/tools/MultiTouch.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

using namespace sl;

void MultiTouch::describe(ClassBuilder<MultiTouch>& c) {
    SL_BIND(c, TouchInputMask);
    SL_BIND(c, touchList);
    SL_BIND(c, touchesOld);
    SL_BIND(c, screenPoint);
    SL_BIND(c, offset);
}

void MultiTouch::Update() {
    Camera* camera = Camera::main();
    if (!camera || Input::touchCount() == 0)
        return;
    for (const Touch& touch : Input::touches()) {
        const Vec3 at{touch.position.x, touch.position.y, 0};
        RaycastHit hit;
        if (!Physics::raycast(camera->screenPointToRay(at), hit, 100, TouchInputMask))
            continue;
        if (hit.object() != &gameObject())
            continue;
        // The z passed in is the distance from the camera, so the hand stays at one fixed depth.
        const Vec3 world = camera->screenToWorldPoint({at.x, at.y, kDepth});
        if (touch.phase == TouchPhase::Moved)
            transform().setPosition(world);
        if (touch.phase == TouchPhase::Began)
            offset = transform().position() - world;
    }
}

SL_REGISTER(MultiTouch);
