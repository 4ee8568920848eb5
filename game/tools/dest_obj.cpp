/*
 * Destroys the entering collider's own GameObject, not a parent that may hold it.
 */
#include "game/tools/dest_obj.h"

void dest_obj::describe(sl::ClassBuilder<dest_obj>&) {}

void dest_obj::OnTriggerEnter(sl::Collider* other) {
    sl::destroy(&other->gameObject());
}

SL_REGISTER(dest_obj);
