/*
 * Parks the entering object: the local position is overwritten, while the turn is added to its
 * present rotation, so the final angle depends on how it came in.
 */
#include "game/tools/knife_col.h"

#include "game/tools/drag_knife.h"

void knife_col::describe(sl::ClassBuilder<knife_col>&) {}

void knife_col::OnTriggerEnter(sl::Collider* other) {
    sl::GameObject& knife = other->gameObject();
    knife.transform().setLocalPosition({1.62f, 2.6f, 0.58f});
    knife.transform().rotate({8.328f, 76.16f, 4.447f});
    if (auto* drag = knife.getComponent<drag_knife>())
        sl::destroy(drag);
}

SL_REGISTER(knife_col);
