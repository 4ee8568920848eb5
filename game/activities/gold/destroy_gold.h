// The gold activity's kill zone, "destroy_gold": the shared kill zone
// `dest_obj` (game/tools/dest_obj.h) under the name the gold scene data
// uses. One body, two data names: the class adds nothing to it.
#pragma once

#include "game/tools/dest_obj.h"

class destroy_gold : public dest_obj {
public:
    static void describe(sl::ClassBuilder<destroy_gold>& c) { c.inherit<dest_obj>(); }
};
