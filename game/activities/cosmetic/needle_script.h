// The face-powder needle ("needle1"): while the touch is held anywhere it
// follows the touch in the plane x = 2 (y and z from the touch point at its
// depth); on the frame the touch lifts it goes back to its rest point. Its
// trigger child (needle_1_col) knocks the powder pieces off. The controller
// enables it 1.5 s after the powder lid opens and disables it when the step
// ends.
#pragma once

#include "platform/script.h"

class needle_script : public sl::Script {
public:
    static void describe(sl::ClassBuilder<needle_script>& c);

    sl::Vec3 screenPosition{}, currentPosition{};

    void Update() override;
};
