/*
 * Follows the touch through followHeldTouch; the rest point shares the lambda's x of 1.86, so
 * lifting the touch moves the needle only within that plane.
 */
#include "game/activities/cosmetic/needle2_script.h"

#include "game/activities/cosmetic/touch_follow.h"

using namespace sl;

void needle2_script::describe(ClassBuilder<needle2_script>& c) {
    SL_BIND(c, screenPosition);
    SL_BIND(c, currentPosition);
}

void needle2_script::Update() {
    cosmetic::followHeldTouch(
        transform(), currentPosition, [](Vec3 p) { return Vec3{1.86f, p.y, p.z}; },
        {1.86f, 3.18f, 0.0117696f});
}

SL_REGISTER(needle2_script);
