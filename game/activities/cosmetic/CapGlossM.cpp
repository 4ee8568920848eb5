/*
 * Passes its transform, currentPosition and a rest point to followHeldTouch each frame; the
 * identity lambda leaves the followed point unconstrained on every axis.
 */
#include "game/activities/cosmetic/CapGlossM.h"

#include "game/activities/cosmetic/touch_follow.h"

using namespace sl;

void CapGlossM::describe(ClassBuilder<CapGlossM>& c) {
    SL_BIND(c, screenPosition);
    SL_BIND(c, currentPosition);
}

void CapGlossM::Update() {
    cosmetic::followHeldTouch(
        transform(), currentPosition, [](Vec3 p) { return p; }, {1.452014f, 2.5f, 0.0117696f});
}

SL_REGISTER(CapGlossM);
