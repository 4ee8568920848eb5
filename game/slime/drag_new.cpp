/*
 * Drags a target object with the pointer and resizes the scene's slime body as the pointer rises
 * or falls. Alternate begins a drag and stores the target's screen depth, its offset from the
 * pointer's world point and the pointer height. Update reads these on the frames that follow,
 * until releasing the button ends the drag and tweens the body back to full scale.
 */
#include "game/slime/drag_new.h"
#include "game/slime/DetermineIsMouseMoving.h"

#include "game/audio/ActivitySoundManagers.h"
#include "game/slime/scene_lookup.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace {

SlimeStrechActivitySoundManager* stretchSounds() {
    return SlimeStrechActivitySoundManager::instance.live();
}

}  // namespace

void drag_new::describe(sl::ClassBuilder<drag_new>& c) {
    SL_BIND(c, target);
    SL_BIND(c, Alternate);
}

sl::Vec3 drag_new::worldUnderFinger() const {
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        throw sl::MissingReference("drag_new needs a main camera");
    sl::Vec3 pointer = sl::Input::mousePosition();
    // The pointer has no depth of its own, so the target's stored screen z supplies it.
    return camera->screenToWorldPoint({pointer.x, pointer.y, screenPosition.z});
}

void drag_new::Alternate(sl::GameObject* obj) {
    target.reset(obj);
    isMouseDrag = true;
    sl::Camera* camera = sl::Camera::main();
    if (!camera || !obj)
        throw sl::MissingReference("drag_new needs a main camera and a target");
    // Has to come before the offset, because worldUnderFinger reads screenPosition.z.
    screenPosition = camera->worldToScreenPoint(obj->transform().position());
    offset = obj->transform().position() - worldUnderFinger();
    prePosY = sl::Input::mousePosition().y;
}

void drag_new::Update() {
    SlimeStrechActivitySoundManager* sounds = stretchSounds();
    if (!DetermineIsMouseMoving::MouseIsMoving() && sounds)
        sounds->StopPlaySingle();

    if (sl::Input::getMouseButtonUp(0)) {
        isMouseDrag = false;
        sl::GameObject& body = slime::requireObject("Heavy Mesh Slime");
        sl::tween::scale(body.transform(), sl::Vec3{1, 1, 1}, 0.25f);
        if (sounds)
            sounds->StopPlaySingle();
    }
    // The release frame also leaves here, so no scale step competes with the tween just started.
    if (!isMouseDrag)
        return;

    const sl::Vec3 w = worldUnderFinger();
    const float y = sl::Input::mousePosition().y;
    sl::Transform& body = slime::requireObject("Heavy Mesh Slime").transform();
    const float x = body.localScale().x;
    if (y > prePosY) {
        // The test precedes the step, so 0.701 still shrinks, to 0.698, and then stops.
        if (x > kSquashFloor) {
            float s = x - kSquashStep;
            body.setLocalScale({s, s, s});
            if (sounds)
                sounds->PlayMusicInDrag(sounds->slimeStrech);
        }
    } else if (y < prePosY) {
        if (x < 1) {
            float s = x + kSquashStep;
            body.setLocalScale({s, s, s});
        }
    }
    prePosY = y;

    sl::Transform& dragged = target->transform();
    // The first dragged frame places the target on all axes; later ones change its height alone,
    // while that stays under 20.
    if (!firstRun) {
        dragged.setPosition(w + offset);
        firstRun = true;
    } else if (w.y + offset.y < 20) {
        sl::Vec3 p = dragged.position();
        dragged.setPosition({p.x, w.y + offset.y, p.z});
    }
}

SL_REGISTER(drag_new);
