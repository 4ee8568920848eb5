/*
 * Compares the held pointer with its position one frame earlier and publishes the outcome in a
 * flag shared by the whole class.
 */
#include "game/slime/DetermineIsMouseMoving.h"

#include "platform/input/input.h"

void DetermineIsMouseMoving::describe(sl::ClassBuilder<DetermineIsMouseMoving>& c) {
    SL_BIND(c, threshold);
}

void DetermineIsMouseMoving::Update() {
    const sl::Vec3 pointer = sl::Input::mousePosition();
    // A press starts from its own position, so the jump from the last release measures 0.
    if (sl::Input::getMouseButtonDown(0))
        currentMousePos = pointer;
    if (sl::Input::getMouseButton(0)) {
        isMouseMoving = sl::distance(currentMousePos, pointer) > threshold;
        currentMousePos = pointer;
    }
}

SL_REGISTER(DetermineIsMouseMoving);
