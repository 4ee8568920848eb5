/*
 * Turns a trigger entry into one counted drop. The tag is tested first and changed at once, so a
 * drop that enters again is ignored. A drop without a body or a skinned mesh still counts.
 */
#include "game/tools/hitDrops.h"

#include "game/tools/item_counters.h"
#include "game/tools/piece_release.h"
#include "platform/visual/renderers.h"

void hitDrops::describe(sl::ClassBuilder<hitDrops>&) {}

void hitDrops::OnTriggerEnter(sl::Collider* other) {
    sl::GameObject& drop = other->gameObject();
    if (!drop.compareTag("soap"))
        return;
    drop.setTag("hitsoap");
    tools::dropUnderGravity(drop);
    if (auto* skin = drop.getComponent<sl::SkinnedMeshRenderer>())
        skin->setBlendShapeWeight(1, 24);
    CosmeticCounters::countBalls += 1;
}

SL_REGISTER(hitDrops);
