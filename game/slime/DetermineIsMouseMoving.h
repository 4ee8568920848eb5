// Tells whether the held finger moved more than `threshold` pixels since the
// previous frame; the stretch sound of drag_new's scene follows it.
#pragma once

#include "platform/script.h"

class DetermineIsMouseMoving : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DetermineIsMouseMoving>& c);

    float threshold = 0;  // pixels, from the scene data
    sl::Vec3 currentMousePos;
    static inline sl::ClassWide<bool> isMouseMoving{false};

    static bool MouseIsMoving() { return isMouseMoving; }
    void Update() override;
};
