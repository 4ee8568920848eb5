// The gold paste tube's nozzle: each path target (tag "hitspline") it
// passes over counts once in `CountSplineHit` and is re-tagged "spline2".
// Only the gold counter rises here; the cosmetic and DIY path counters
// belong to their own hitter.
//
// The counter is class-wide and never reset here: the gold controller
// sets it to 1 when the tube step ends, so a second play in the same run
// needs one hit fewer.
#pragma once

#include "platform/script.h"

class splineHit_gold : public sl::Script {
public:
    static void describe(sl::ClassBuilder<splineHit_gold>& c);

    static inline sl::ClassWide<int> CountSplineHit{"splineHit_gold.CountSplineHit", 0};

    void OnTriggerEnter(sl::Collider* other) override;
};
