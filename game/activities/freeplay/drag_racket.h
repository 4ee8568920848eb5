// The racket's vertical drag: the shared touch drag, with the racket kept
// on its rail after every move and on every frame: local x 0, z -1, y
// between 1.27 (resting on the slime) and 18.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_racket : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_racket>& c);

    static constexpr float kMinY = 1.27f;
    static constexpr float kMaxY = 18.0f;
    static constexpr float kRailX = 0.0f;
    static constexpr float kRailZ = -1.0f;

protected:
    void everyFrame() override;
};
