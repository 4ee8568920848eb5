// The DIY slime activity's scene controller, on the scene object
// "DiyScript". For now it holds what the squish deformer reads and writes:
// the class-wide counters of the final squish phase and the end panel.
// The steps of the activity (and its change_color routine) belong to the
// activity itself.
#pragma once

#include "platform/script.h"

class DiyScene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<DiyScene>& c);

    // Shared with the tool scripts and the squish deformer; the scene resets
    // them to 0 when it starts.
    static inline sl::ClassWide<int> CountSplineHit{0};
    static inline sl::ClassWide<int> count_color{0};
    static inline sl::ClassWide<int> count_it{0};

    sl::Ref<sl::GameObject> canvas;  // the end panel
};
