// The cosmetic activity's scene controller (on "newscene" and its variants
// "newscene_activty2" and "krembleSlimeGlaxy"). For now it holds what the
// squish deformer, the shared tools and later scenes read: the class-wide
// colour choice and counters, the fields the tools show and hide
// (ToolController, game/tools/tool_controller.h), and the end panel. The
// steps of the activity (and its change_color routine) belong to the
// activity itself.
#pragma once

#include <memory>

#include "game/slime/chosen_colour.h"
#include "game/tools/item_counters.h"
#include "game/tools/tool_controller.h"
#include "platform/script.h"
#include "platform/visual/material.h"

class new_scene : public sl::Script, public ToolController {
public:
    static void describe(sl::ClassBuilder<new_scene>& c);

    // The colour chosen last (game/slime/chosen_colour.h), under the names
    // the activity's scripts use.
    static inline sl::ClassWide<int>& material_colors = ChosenColour::material_colors;
    static inline sl::ClassWide<int>& matColors = ChosenColour::matColors;
    // Counters the tools raise (game/tools/item_counters.h). The colour
    // stages of the final squish are reset by the scene when it starts.
    static inline sl::ClassWide<int>& count_color = CosmeticCounters::count_color;
    static inline sl::ClassWide<int>& count_it = CosmeticCounters::count_it;
    static inline sl::ClassWide<int>& SoapPiece = CosmeticCounters::SoapPiece;
    static inline sl::ClassWide<int>& CountSplineHit = CosmeticCounters::CountSplineHit;
    static inline sl::ClassWide<int>& countBalls = CosmeticCounters::countBalls;
    static inline sl::ClassWide<bool>& create_it = CosmeticCounters::create_it;

    sl::Ref<sl::GameObject> canvas;  // the end panel
    // Shown and hidden by the tools.
    sl::Ref<sl::GameObject> paintclr, paintclr2;
    sl::Ref<sl::GameObject> ind3, ind4, ind_rotate, indCutter, knifeBtn;
    sl::List<std::shared_ptr<sl::Material>> mat_colors;

    tools::ToolFields toolFields() const override;
};
