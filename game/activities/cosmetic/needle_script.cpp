/*
 * Follows the touch through followHeldTouch with x held at 2; the rest point has x 2.19, so
 * lifting also shifts the needle by 0.19.
 */
#include "game/activities/cosmetic/needle_script.h"

#include "game/activities/cosmetic/touch_follow.h"

using namespace sl;

void needle_script::describe(ClassBuilder<needle_script>& c) {
    SL_BIND(c, screenPosition);
    SL_BIND(c, currentPosition);
}

void needle_script::Update() {
    cosmetic::followHeldTouch(
        transform(), currentPosition, [](Vec3 p) { return Vec3{2, p.y, p.z}; },
        {2.19f, 2.5f, 0.0117696f});
}

SL_REGISTER(needle_script);
