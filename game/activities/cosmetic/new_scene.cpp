#include "game/activities/cosmetic/new_scene.h"

void new_scene::describe(sl::ClassBuilder<new_scene>& c) {
    SL_BIND(c, canvas);
}

SL_REGISTER(new_scene);
