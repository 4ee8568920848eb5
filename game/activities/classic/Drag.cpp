/*
 * Moves a piece with the pointer between press and release, telling listeners and then the piece's
 * own step. The held flag ties the handlers together: only a press sets it, and a release or
 * disabling clears it.
 */
#include "game/activities/classic/Drag.h"

#include "game/activities/classic/drag_branches.h"
#include "game/shell/GameManager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"

using namespace sl;

void Drag::describe(ClassBuilder<Drag>& c) {
    SL_BIND(c, screenPoint);
    SL_BIND(c, offset);
}

Vec3 Drag::fingerInWorld() const {
    Camera* camera = Camera::main();
    if (!camera)
        throw MissingReference("no main camera");
    Vec3 pointer = Input::mousePosition();
    // Uses screenPoint.z as the depth at both press and drag, so the offset stays valid.
    return camera->screenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
}

void Drag::OnMouseDown() {
    offset = transform().position() - fingerInWorld();
    held_ = true;
    App::setCursorVisible(false);
    ActionDownEvent.invoke();
    GameManager::Instance().old_pos = transform().position();
}

void Drag::OnMouseDrag() {
    if (!held_)
        return;
    transform().setPosition(fingerInWorld() + offset);
    ActionMoveEvent.invoke();
    classic::pieceDragged(*this);
}

void Drag::OnMouseUp() {
    if (!held_)
        return;
    // Cleared before the callbacks, so if one of them disables this Drag, OnDisable returns early.
    held_ = false;
    App::setCursorVisible(true);
    ActionUpEvent.invoke();
    classic::pieceReleased(*this);
}

void Drag::OnDisable() {
    if (!held_)
        return;
    held_ = false;
    App::setCursorVisible(true);
}

SL_REGISTER(Drag);
