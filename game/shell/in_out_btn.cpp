/*
 * Switches a row of objects off or on together, then hands over to btn: either handler activates
 * it and deactivates the object carrying this script. Row entries whose object is gone are passed
 * over.
 */
#include "game/shell/in_out_btn.h"

using namespace sl;

static void showAll(const List<Ref<GameObject>>& objects, bool active) {
    for (const Ref<GameObject>& o : objects) {
        if (GameObject* g = o.get())
            g->setActive(active);
    }
}

void in_out_btn::describe(ClassBuilder<in_out_btn>& c) {
    SL_BIND(c, btns);
    SL_BIND(c, btn);
    SL_BIND(c, out_btn);
    SL_BIND(c, int_btn);
}

void in_out_btn::out_btn() {
    showAll(btns, false);
    btn->setActive(true);
    gameObject().setActive(false);
}

void in_out_btn::int_btn() {
    showAll(btns, true);
    btn->setActive(true);
    gameObject().setActive(false);
}

SL_REGISTER(in_out_btn);
