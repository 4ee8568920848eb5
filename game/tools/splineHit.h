// A trigger on the cream line's segments: each piece tagged "hitspline"
// that enters counts once towards the cream coverage of both the cosmetic
// and the DIY controller (CountSplineHit of each, game/tools/item_counters.h),
// and is re-tagged "spline2" so it never counts again.
//
// Decisions a reader may question:
// - Both counters rise whichever scene runs: each controller watches and
//   resets its own, so the other's count is never read there.
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"

class splineHit : public sl::Script {
public:
    static void describe(sl::ClassBuilder<splineHit>& c);
    void OnTriggerEnter(sl::Collider* other) override;
};
