/*
 * On start, hands one shared material to the direct children that have a renderer, instead of
 * giving each its own.
 */
#include "game/tools/SetMat.h"

#include "platform/visual/renderers.h"

void SetMat::describe(sl::ClassBuilder<SetMat>& c) {
    SL_BIND(c, mat);
}

void SetMat::Start() {
    if (!mat)
        return;
    for (sl::Transform* child : transform().children()) {
        if (auto* renderer = child->gameObject().getComponent<sl::Renderer>())
            renderer->setSharedMaterial(mat);
    }
}

SL_REGISTER(SetMat);
