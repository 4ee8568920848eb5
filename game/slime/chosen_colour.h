// The slime colour the player chose last, as class-wide numbers that every
// scene after the choice reads (the squish's end colour, the home screen's
// slime). The cosmetic controller writes them and still names them as
// new_scene::material_colors / new_scene::matColors; they live here, below
// the activities, so that shell and slime scripts can read them without
// including an activity.
#pragma once

#include "platform/core/class_wide.h"

struct ChosenColour {
    // The 1-based colour chosen last; 0 until the first choice. Carried to
    // later scenes, so not reset when a scene starts. Play scripts set and
    // read them under the cosmetic controller's names.
    static inline sl::ClassWide<int> material_colors{"new_scene.material_colors", 0};
    static inline sl::ClassWide<int> matColors{"new_scene.matColors", 0};
};
