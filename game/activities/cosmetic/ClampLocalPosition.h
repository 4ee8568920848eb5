// Keeps its object's local position inside the scene-set bounds on the
// axes whose flag is set. It runs in the late update, after the drags and
// tweens of the frame, so what is drawn is always inside.
#pragma once

#include "platform/script.h"

class ClampLocalPosition : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ClampLocalPosition>& c);

    bool x = false, y = false, z = false;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0, zMin = 0, zMax = 0;

    void LateUpdate() override;
};
