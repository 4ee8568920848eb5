/*
 * Press and drag share one turn, which acts only until Update withdraws the permission.
 */
#include "game/tools/drag_lipstick.h"

#include "platform/input/input.h"

void drag_lipstick::describe(sl::ClassBuilder<drag_lipstick>& c) {
    SL_BIND(c, angle);
    SL_BIND(c, rotate_it);
}

void drag_lipstick::OnMouseDown() {
    turn();
}

void drag_lipstick::OnMouseDrag() {
    turn();
}

void drag_lipstick::turn() {
    // The new turn stands on the left of the product, which makes the axis the world's up and not
    // the object's own.
    if (rotate_it)
        transform().setRotation(sl::Quat::angleAxis(angle, sl::Vec3::up()) * transform().rotation());
}

void drag_lipstick::Update() {
    if (sl::Input::getMouseButton(0))
        rotate_it = false;
}

SL_REGISTER(drag_lipstick);
