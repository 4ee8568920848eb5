// The galaxy drop catch zone ("collisionDrops"): a trigger where each drop
// tagged "soap" that falls in counts once in new_scene::countBalls; it is
// re-tagged "hitsoap", freed under gravity and flattened (blend shape 1 of
// its skinned mesh at 24).
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"

class hitDrops : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hitDrops>& c);
    void OnTriggerEnter(sl::Collider* other) override;
};
