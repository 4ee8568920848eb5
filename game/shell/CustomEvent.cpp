/*
 * Registers the class and exposes Complete to scene data.
 */
#include "game/shell/CustomEvent.h"

using namespace sl;

void CustomEvent::describe(ClassBuilder<CustomEvent>& c) {
    SL_BIND(c, Complete);
}

SL_REGISTER(CustomEvent);
