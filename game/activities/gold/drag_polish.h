// A plain gold drag: the object follows the finger and goes back to
// `old_pos` when it is let go.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_polish : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_polish>& c);

    sl::Vec3 old_pos;

protected:
    void onRelease() override;
};
