/*
 * Turns each pass of a bump into a larger heap, one more flake and one more count.
 */
#include "game/activities/gold/hitrotate.h"

#include "game/activities/gold/gold_pieces.h"
#include "platform/physics/collider.h"

void hitrotate::describe(sl::ClassBuilder<hitrotate>& c) {
    SL_BIND(c, triangles);
    SL_BIND(c, hitP);
}

void hitrotate::OnTriggerEnter(sl::Collider* other) {
    if (!other || !other->gameObject().compareTag("hitcol"))
        return;
    sl::Transform& heap = triangles->transform();
    // Growth is added, not multiplied: a heap at scale 1 stands at 1.5 after ten passes.
    heap.setLocalScale(heap.localScale() + sl::Vec3{0.05f, 0.05f, 0.05f});
    ++count;
    sl::GameObject* flake = sl::instantiate(*triangles, &hitP->transform());
    // The copy is taken from the grown heap, so its size is set outright.
    flake->transform().setLocalScale({0.03f, 0.03f, 0.03f});
    flake->transform().setLocalPosition(
        {sl::Random::range(-0.15f, 0.202f), -0.33f, sl::Random::range(-0.19f, 0.19f)});
    gold::lightHaptic();
}

SL_REGISTER(hitrotate);
