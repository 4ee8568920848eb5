/*
 * Turns a press and release pair into one message, with pressed_ as the link: OnMouseDown sets it,
 * OnMouseUp needs and clears it, and OnDisable clears it early.
 */
#include "game/activities/diy/cs2dButton.h"

using namespace sl;

void cs2dButton::describe(ClassBuilder<cs2dButton>& c) {
    SL_BIND(c, targetObject);
    SL_BIND(c, ActionUp);
}

void cs2dButton::OnMouseDown() {
    pressed_ = true;
}

void cs2dButton::OnMouseUp() {
    if (!pressed_)
        return;
    pressed_ = false;
    if (GameObject* target = targetObject.get())
        target->sendMessage(ActionUp);
    else
        log::warning("cs2dButton on \"" + gameObject().name() + "\": no target for " + ActionUp);
}

void cs2dButton::OnDisable() {
    pressed_ = false;
}

SL_REGISTER(cs2dButton);
