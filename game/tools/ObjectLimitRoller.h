// Keeps its object's local position inside a box set in the scene, each
// frame: the knife that cuts the aloe leaf and the gold activity's tools.
//
// Decisions a reader may question:
// - It clamps in LateUpdate, after the drags and tweens of the frame, so
//   a drag that overshoots is pulled back before the frame is drawn.
// - A box whose minimum lies above its maximum on an axis pins that axis
//   to the maximum (the upper bound is applied last).
#pragma once

#include "platform/script.h"

class ObjectLimitRoller : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ObjectLimitRoller>& c);

    float minX = 0, maxX = 1;
    float minY = 0, maxY = 1;
    float minZ = 0, maxZ = 1;

    void LateUpdate() override;
};
