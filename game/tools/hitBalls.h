// The galaxy scene's glitter balls: while the finger is held, a ball
// tagged "balls" under it (within 100 units) bursts: its collider goes off
// (so it bursts once), a burst effect (a copy of `hitpart` in the ball's
// material) plays inside it, it shrinks to 0.8 in 0.15 s, and then it is
// replaced by a drop (a copy of `drop` under "balls_pe", in the ball's
// material) that slides to (0.55, 1.32) towards the catch zone; sound
// "balon_s" and a medium haptic pulse.
//
// Decisions a reader may question:
// - The drop takes the material of the ball's first renderer, the burst
//   that of its skinned mesh; a ball without one leaves the copy's own.
#pragma once

#include "platform/script.h"

class hitBalls : public sl::Script {
public:
    static void describe(sl::ClassBuilder<hitBalls>& c);

    sl::Ref<sl::GameObject> hitpart, drop;  // the burst effect and the drop
    int blend_val = 0;                      // reset on each drop (not used further)

    void Update() override;
    // A drop where hitObj was; drop1 is not used.
    void createOne(sl::GameObject* drop1, sl::GameObject* hitObj);
};
