// A touch marker trail: on every frame the pointer is held over something
// (a ray from the main camera, up to 100 units), a copy of the scene object
// "circle" is laid at the finger's world point (z 0), so a held finger
// leaves a trail of markers.
#pragma once

#include "platform/script.h"

class ZorvXXXRaycastCheck : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ZorvXXXRaycastCheck>& c);

    sl::Vec3 screenPoint;  // z: the depth the finger's point is taken at
    sl::Vec3 offset;       // the finger's world point of the last marker

    void Update() override;
};
