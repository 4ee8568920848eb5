// The cosmetic activity's scene controller (on "newscene" and its variants
// "newscene_activty2" and "krembleSlimeGlaxy"). For now it holds what the
// squish deformer and later scenes read: the class-wide colour choice, the
// counters of the final squish phase, and the end panel. The steps of the
// activity (and its change_color routine) belong to the activity itself.
#pragma once

#include "platform/script.h"

class new_scene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<new_scene>& c);

    // The 1-based colour chosen last; 0 until the first choice. Carried to
    // later scenes, so not reset when the scene starts.
    static inline sl::ClassWide<int> material_colors{0};
    static inline sl::ClassWide<int> matColors{0};
    // Colour stages of the final squish; the scene resets them when it starts.
    static inline sl::ClassWide<int> count_color{0};
    static inline sl::ClassWide<int> count_it{0};

    sl::Ref<sl::GameObject> canvas;  // the end panel
};
