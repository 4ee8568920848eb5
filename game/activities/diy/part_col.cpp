/*
 * Answers a particle hit in two independent steps, so a missing sprite only logs a warning and the
 * collider is still switched off.
 */
#include "game/activities/diy/part_col.h"

#include "platform/physics/collider.h"
#include "platform/visual/sprite_renderer.h"

using namespace sl;

void part_col::describe(ClassBuilder<part_col>&) {}

void part_col::OnParticleCollision(GameObject*) {
    if (auto* sprite = getComponent<SpriteRenderer>())
        sprite->setEnabled(true);
    else
        log::warning("part_col on \"" + gameObject().name() + "\": no sprite to show");
    if (auto* box = getComponent<BoxCollider>())
        box->setEnabled(false);
}

SL_REGISTER(part_col);
