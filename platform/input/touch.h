// One finger on the screen as the game sees it in one frame. Positions are
// screen pixels from the bottom-left corner, y up.
//
// Phases across a press: Began on the frame the finger lands, then Moved or
// Stationary on each held frame, then Ended (or Canceled when the device
// gave up on it) on the frame it lifts; the frame after that it is gone.
#pragma once

#include "platform/core/math.h"

namespace sl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

const char* touchPhaseName(TouchPhase phase);

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame; zero on Began
    Vec2 startPosition;  // where the finger landed
    TouchPhase phase = TouchPhase::Began;

    bool isDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

}  // namespace sl
