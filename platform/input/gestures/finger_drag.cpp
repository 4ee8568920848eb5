/*
 * Moves an object with one claimed finger: the landing frame only records where both were on
 * screen, and later frames place the object from those two points.
 */
#include "platform/input/gestures/finger_drag.h"

#include "platform/camera/camera.h"
#include "platform/input/input_system.h"

namespace sl {

void FingerDrag::describe(ClassBuilder<FingerDrag>& c) {
    SL_BIND(c, requireTouchOnObject);
}

void FingerDrag::Update() {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    InputSystem& input = inputSystem(gameObject().engine());
    if (!dragging()) {
        if (const Finger* f = finger_.claimNew(input, gameObject(), requireTouchOnObject)) {
            fingerStart_ = f->position;
            startScreen_ = camera->worldToScreenPoint(transform().position());
        }
        return;
    }
    const Finger* f = finger_.current(input);
    if (!f)
        return;
    if (f->delta != Vec2{}) {
        Vec2 moved = f->position - fingerStart_;
        // Measured from the start, so rounding does not build up: a finger gone from x 100 to 130
        // takes an object from 200 to 230.
        Vec3 screen{startScreen_.x + moved.x, startScreen_.y + moved.y, startScreen_.z};
        transform().setPosition(camera->screenToWorldPoint(screen));
    }
    finger_.releaseIfLifted(*f);
}

SL_REGISTER(FingerDrag);

}  // namespace sl
