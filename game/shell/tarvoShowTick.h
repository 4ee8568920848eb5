// Shows its tick while enabled.
#pragma once

#include "platform/script.h"

// Switches the tick on in OnEnable and off in OnDisable, unless it is already gone.
class tarvoShowTick : public sl::Script {
public:
    static void describe(sl::ClassBuilder<tarvoShowTick>& c);
    sl::Ref<sl::GameObject> tick;
    void OnEnable() override;
    void OnDisable() override;
};
