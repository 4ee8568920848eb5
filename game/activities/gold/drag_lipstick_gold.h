// The gold lipstick's cutting wire, dragged down its rail: each wire
// stage carries its own copy, which takes its rail's x from the stage
// shown when it first wakes (stage 1 24.72, 2 24.14, 3 23.7, 4 23.35);
// while dragged, the wire keeps to that x, z -0.7 and y between -16.53
// and -11.7, and a release puts it back at `old_pos`.
#pragma once

#include "game/tools/TouchDrag.h"

class drag_lipstick_gold : public TouchDrag {
public:
    static void describe(sl::ClassBuilder<drag_lipstick_gold>& c);

    sl::Vec3 old_pos;
    float xVal = 0;  // the rail's x
    sl::List<sl::Ref<sl::GameObject>> wire;  // the four stages

    void OnEnable() override;

protected:
    void onDrag() override;
    void onRelease() override;

private:
    bool railChosen_ = false;
};
