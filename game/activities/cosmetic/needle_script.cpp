#include "game/activities/cosmetic/needle_script.h"

#include "game/activities/cosmetic/touch_follow.h"
#include "platform/input/input.h"

using namespace sl;

void needle_script::describe(ClassBuilder<needle_script>& c) {
    SL_BIND(c, screenPosition);
    SL_BIND(c, currentPosition);
}

void needle_script::Update() {
    if (Input::getMouseButton(0)) {
        if (auto point = cosmetic::touchPointAtDepth(transform())) {
            currentPosition = *point;
            transform().setLocalPosition({2, currentPosition.y, currentPosition.z});
        }
    }
    if (Input::getMouseButtonUp(0))
        transform().setLocalPosition({2.19f, 2.5f, 0.0117696f});
}

SL_REGISTER(needle_script);
