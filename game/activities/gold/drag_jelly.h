// The gold jelly pack, folded by dragging: while the drag moves, the fold
// of the current piece grows, and a release once it is folded drops it.
#pragma once

#include "platform/script.h"

class drag_jelly : public sl::Script {
public:
    static inline sl::ClassWide<int> countJelly{"drag_jelly.countJelly", 0};
};
