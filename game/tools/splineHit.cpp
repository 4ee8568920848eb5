/*
 * Raises two process-wide counters for a tagged piece; the new tag makes a second entry fail the
 * test above them.
 */
#include "game/tools/splineHit.h"

#include "game/tools/item_counters.h"

void splineHit::describe(sl::ClassBuilder<splineHit>&) {}

void splineHit::OnTriggerEnter(sl::Collider* other) {
    sl::GameObject& piece = other->gameObject();
    if (!piece.compareTag("hitspline"))
        return;
    piece.setTag("spline2");
    CosmeticCounters::CountSplineHit += 1;
    DiyCounters::CountSplineHit += 1;
}

SL_REGISTER(splineHit);
