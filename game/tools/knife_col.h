// The knife holder's trigger: whatever enters it is snapped into the
// holder, at local (1.62, 2.6, 0.58), turned by (8.328, 76.16, 4.447)
// about its own axes, and loses its drag_knife, so it stays there.
//
// Decisions a reader may question:
// - Any collider counts, not only the knife: the holder is placed where
//   nothing else reaches it.
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"

class knife_col : public sl::Script {
public:
    static void describe(sl::ClassBuilder<knife_col>& c);
    void OnTriggerEnter(sl::Collider* other) override;
};
