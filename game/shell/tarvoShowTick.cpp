#include "game/shell/tarvoShowTick.h"

using namespace sl;

void tarvoShowTick::describe(ClassBuilder<tarvoShowTick>& c) {
    SL_BIND(c, tick);
}

void tarvoShowTick::OnEnable() {
    tick->setActive(true);
}

void tarvoShowTick::OnDisable() {
    // On a scene unload the tick may already be gone.
    if (GameObject* t = tick.get())
        t->setActive(false);
}

SL_REGISTER(tarvoShowTick);
