// The DIY slime activity's scene controller, on the scene object
// "DiyScript". For now it holds what the squish deformer and the shared
// tools read and write: the class-wide counters, the lipstick hints the
// twist tool switches (ToolController, game/tools/tool_controller.h) and
// the end panel. The steps of the activity (and its change_color routine)
// belong to the activity itself.
#pragma once

#include "game/tools/item_counters.h"
#include "game/tools/tool_controller.h"
#include "platform/script.h"

class DiyScene : public sl::Script, public ToolController {
public:
    static void describe(sl::ClassBuilder<DiyScene>& c);

    // Raised by the cream tool (game/tools/item_counters.h).
    static inline sl::ClassWide<int>& CountSplineHit = DiyCounters::CountSplineHit;
    // Colour stages of the final squish; the scene resets them when it starts.
    static inline sl::ClassWide<int> count_color{0};
    static inline sl::ClassWide<int> count_it{0};

    sl::Ref<sl::GameObject> canvas;  // the end panel
    // The lipstick's hints, switched when its twist is complete.
    sl::Ref<sl::GameObject> ind_rotate, ind3;

    tools::ToolFields toolFields() const override;
};
