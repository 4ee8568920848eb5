#include "game/activities/cosmetic/CapGlossM.h"

#include "game/activities/cosmetic/touch_follow.h"
#include "platform/input/input.h"

using namespace sl;

void CapGlossM::describe(ClassBuilder<CapGlossM>& c) {
    SL_BIND(c, screenPosition);
    SL_BIND(c, currentPosition);
}

void CapGlossM::Update() {
    if (Input::getMouseButton(0)) {
        if (auto point = cosmetic::touchPointAtDepth(transform())) {
            currentPosition = *point;
            transform().setLocalPosition(currentPosition);
        }
    }
    if (Input::getMouseButtonUp(0))
        transform().setLocalPosition({1.452014f, 2.5f, 0.0117696f});
}

SL_REGISTER(CapGlossM);
