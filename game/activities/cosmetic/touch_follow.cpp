/*
 * Turns the pointer into a world point and moves a held tool there, reading the depth afresh from
 * the tool's current position on each call.
 */
#include "game/activities/cosmetic/touch_follow.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"

using namespace sl;

namespace cosmetic {

std::optional<Vec3> touchPointAtDepth(const Transform& object) {
    Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    const Vec3 screen = camera->worldToScreenPoint(object.position());
    const Vec3 touch = Input::mousePosition();
    return camera->screenToWorldPoint({touch.x, touch.y, screen.z});
}

void followHeldTouch(Transform& object, Vec3& current, Vec3 (*place)(Vec3), Vec3 rest) {
    if (Input::getMouseButton(0)) {
        // Without a main camera the tool and `current` stay as they were; the return to rest below
        // needs no camera.
        if (auto point = touchPointAtDepth(object)) {
            current = *point;
            object.setLocalPosition(place(current));
        }
    }
    if (Input::getMouseButtonUp(0))
        object.setLocalPosition(rest);
}

}  // namespace cosmetic
