// Pressing the squeeze slime's press points: each frame the pointer is
// held, a ray from the main camera finds what is under it. A press point
// (a box collider named with the 1-based number of its blend shape) dents
// the slime there: the shape jumps to 100, holds 0.5 s, springs back from
// 100 to 1 with a 0.02 s wait per step and, 0.1 s later, the point's
// collider comes back on. Every frame the ray hits anything a new copy of
// the squish sound starts, so a held press layers them.
//
// Decisions a reader may question:
// - The name is read as a whole decimal number from 1 to the slime's
//   blend-shape count before anything changes; a box with any other name
//   (a wall, a floor) stays enabled and only plays the sound.
// - The dent rests at 1, not 0, after the routine.
// - Waits cost whole frames: a point is busy 236 frames at 1/60 s (118 at
//   1/30, 372 at 1/120), since each 0.02 s wait lasts two frames at 1/60.
#pragma once

#include "platform/physics/collider.h"
#include "platform/script.h"
#include "platform/visual/renderers.h"

class scale_down_Tarvo : public sl::Script {
public:
    static void describe(sl::ClassBuilder<scale_down_Tarvo>& c);

    sl::Ref<sl::GameObject> slime;  // the squeeze slime, with one shape per point

    void Update() override;

    // The blend shape a press point's name stands for (0-based), or -1.
    static int shapeOfPoint(const std::string& name, int shapeCount);

private:
    sl::Routine dent(int shape, sl::Ref<sl::BoxCollider> point);
};
