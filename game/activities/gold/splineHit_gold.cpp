/*
 * Counts a path target on its first touch and re-tags it; colliders with another tag are ignored.
 */
#include "game/activities/gold/splineHit_gold.h"

#include "platform/physics/collider.h"

void splineHit_gold::describe(sl::ClassBuilder<splineHit_gold>&) {}

void splineHit_gold::OnTriggerEnter(sl::Collider* other) {
    if (!other || !other->gameObject().compareTag("hitspline"))
        return;
    ++CountSplineHit;
    other->gameObject().setTag("spline2");
}

SL_REGISTER(splineHit_gold);
