#include "game/activities/cosmetic/needle2_script.h"

#include "game/activities/cosmetic/touch_follow.h"
#include "platform/input/input.h"

using namespace sl;

void needle2_script::describe(ClassBuilder<needle2_script>& c) {
    SL_BIND(c, screenPosition);
    SL_BIND(c, currentPosition);
}

void needle2_script::Update() {
    if (Input::getMouseButton(0)) {
        if (auto point = cosmetic::touchPointAtDepth(transform())) {
            currentPosition = *point;
            transform().setLocalPosition({1.86f, currentPosition.y, currentPosition.z});
        }
    }
    if (Input::getMouseButtonUp(0))
        transform().setLocalPosition({1.86f, 3.18f, 0.0117696f});
}

SL_REGISTER(needle2_script);
