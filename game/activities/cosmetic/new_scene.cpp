#include "game/activities/cosmetic/new_scene.h"

void new_scene::describe(sl::ClassBuilder<new_scene>& c) {
    c.field("canvas", &new_scene::canvas);
}

static const bool registered = sl::registerClass<new_scene>("new_scene");
