// A gloss applicator ("cap_gloss1", "cap_gloss_2") while the slime is
// painted: each frame the touch is held it sits at the touch point at its
// own depth (all three coordinates); on the frame the touch lifts it goes
// back to its rest point. The brush under it (the controller's paintclr or
// paintclr2) paints where it touches the slime; a ClampLocalPosition on the
// same object keeps it over the bowl, in the late update.
#pragma once

#include "platform/script.h"

class CapGlossM : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CapGlossM>& c);

    sl::Vec3 screenPosition{}, currentPosition{};

    void Update() override;
};
