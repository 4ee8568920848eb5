// The blusher needle ("needle2"): while the touch is held anywhere it
// follows the touch in the plane x = 1.86 (y and z from the touch point at
// its depth); on the frame the touch lifts it goes back to its rest point.
// Its trigger child (needle_2_col) knocks the blusher pieces off. The
// controller enables it 1 s after the blusher opens and disables it when
// the step ends.
#pragma once

#include "platform/script.h"

class needle2_script : public sl::Script {
public:
    static void describe(sl::ClassBuilder<needle2_script>& c);

    sl::Vec3 screenPosition{}, currentPosition{};

    void Update() override;
};
