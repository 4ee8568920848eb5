// The cosmetic activity's scene controller (on "newscene" and its variants
// "newscene_activty2" and "krembleSlimeGlaxy"). For now it holds what the
// squish deformer and later scenes read: the class-wide colour choice, the
// counters of the final squish phase, and the end panel. The steps of the
// activity (and its change_color routine) belong to the activity itself.
#pragma once

#include "game/slime/chosen_colour.h"
#include "platform/script.h"

class new_scene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<new_scene>& c);

    // The colour chosen last (game/slime/chosen_colour.h), under the names
    // the activity's scripts use.
    static inline sl::ClassWide<int>& material_colors = ChosenColour::material_colors;
    static inline sl::ClassWide<int>& matColors = ChosenColour::matColors;
    // Colour stages of the final squish; the scene resets them when it starts.
    static inline sl::ClassWide<int> count_color{0};
    static inline sl::ClassWide<int> count_it{0};

    sl::Ref<sl::GameObject> canvas;  // the end panel
};
