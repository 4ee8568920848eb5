/*
 * Update turns the primary press, hold and release into a drag, calling the hooks that derived
 * tools override. The press stores the target, its screen depth and the grab offset, and later
 * frames reuse them to place the target. A hook may remove the script, so isRemoved() is checked
 * before going on.
 */
#include "game/tools/TouchDrag.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"

namespace {

sl::Camera& mainCamera() {
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        throw sl::MissingReference("a touch drag needs a main camera");
    return *camera;
}

}  // namespace

void TouchDrag::describe(sl::ClassBuilder<TouchDrag>& c) {
    SL_BIND(c, isMouseDrag);
    SL_BIND(c, target);
}

bool TouchDrag::targetIsOwn() const {
    sl::GameObject* hit = target.get();
    return hit && hit->name() == gameObject().name();
}

sl::Vec3 TouchDrag::touchPointAtDepth() const {
    const sl::Vec3 touch = sl::Input::mousePosition();
    return mainCamera().screenToWorldPoint({touch.x, touch.y, screenPosition.z});
}

void TouchDrag::Update() {
    if (sl::Input::getMouseButtonDown(0)) {
        sl::Camera& camera = mainCamera();
        sl::RaycastHit hit;
        const bool hitSomething =
            sl::Physics::raycast(camera.screenPointToRay(sl::Input::mousePosition()), hit);
        // A press that hits nothing clears the target, so targetIsOwn() is then false.
        target.reset(hitSomething ? hit.object() : nullptr);
        if (targetIsOwn()) {
            isMouseDrag = true;
            const sl::Vec3 position = target->transform().position();
            screenPosition = camera.worldToScreenPoint(position);
            // Needs screenPosition set first. An object at x 2 grabbed at 1.5 keeps 0.5, so a
            // finger at 3 puts it at 3.5.
            offset = position - touchPointAtDepth();
        }
        onPress();
        if (isRemoved())
            return;
    }
    if (sl::Input::getMouseButtonUp(0)) {
        isMouseDrag = false;
        onRelease();
        if (isRemoved())
            return;
    }
    if (isMouseDrag) {
        if (sl::GameObject* dragged = target.get()) {
            if (movesTarget())
                dragged->transform().setPosition(touchPointAtDepth() + offset);
            onDrag();
        } else {
            // The target vanished during the drag, so the drag ends here.
            isMouseDrag = false;
        }
    }
    if (!isRemoved())
        everyFrame();
}

SL_REGISTER(TouchDrag);
