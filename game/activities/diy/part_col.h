// A hidden colour spot over the slime that the spray reveals: the first
// particle that strikes it switches its sprite on and its box collider off,
// so it shows once and lets later spray through to the slime.
#pragma once

#include "platform/script.h"

class part_col : public sl::Script {
public:
    static void describe(sl::ClassBuilder<part_col>& c);

    void OnParticleCollision(sl::GameObject* other) override;
};
