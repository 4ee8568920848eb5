// The lip balm rubbed off its stick (on "l_1"): each frame the touch rubs
// a balm half ("l_1" tagged "hit1", "l_2" tagged "hit2") its blend shape
// deepens by 20; a half rubbed to 100 falls into the bowl, and when both
// have fallen the step ends through the controller's move_came2.
//
// Decisions a reader may question:
// - While the second half is still on the stick (`two`), a frame rubs at
//   the last touch point even when no finger is down: the ray goes through
//   the pointer's last position.
// - Each half takes six rubbed frames (weights 0, 20, ..., 100), so the rub
//   is counted in frames, not seconds.
// - After the step ends (`count_item` 3) nothing more happens.
#pragma once

#include "platform/script.h"

class balm_script : public sl::Script {
public:
    static void describe(sl::ClassBuilder<balm_script>& c);

    int count1 = 0, count2 = 0;
    bool one = true, two = true;
    int count_item = 0;

    void Update() override;

private:
    // One half under the touch: weight, fall at 100, then 20 more.
    void rub(const char* half, int& count, bool& onStick);
};
