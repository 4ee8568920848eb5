// The older controller of the second cosmetic activity: a colour choice,
// two items (a blusher, a lipstick) carried to the bowl, the lipstick's
// bottom pressed open and twisted, and the camera presets "move_1" and
// "move_2" on `cam`. Its select_scene leads to four follow-ups.
//
// No scene of the game's routes uses it; the sandbox "SandboxActivity2"
// (reached with --scene) carries it, with a squish slime whose force
// comes from a level's settings (ScreeenActivator).
//
// A colour that is not a number, or past the lists, logs and changes
// nothing; missing optional objects are skipped.
#pragma once

#include <memory>
#include <string>

#include "platform/core/class_wide.h"
#include "platform/script.h"
#include "platform/visual/material.h"

class acitvity_2 : public sl::Script {
public:
    static void describe(sl::ClassBuilder<acitvity_2>& c);

    sl::List<sl::Ref<sl::GameObject>> items;  // at least two
    sl::Ref<sl::GameObject> cam, canvas2, lip_P, sheshi, lipstick, obj_P, squish_P, lips_bot,
        lips_top, canvas;
    sl::List<std::shared_ptr<sl::Material>> mat_colors, mat_color2;
    int mat_color = 0;
    static inline sl::ClassWide<int> material_colors{"acitvity_2.material_colors", 0};
    static inline sl::ClassWide<int> count_color{"acitvity_2.count_color", 0};
    static inline sl::ClassWide<int> count_it{"acitvity_2.count_it", 0};

    void Start() override;

    void select_color(std::string colr);
    void click_item(std::string itm);
    void enable_blushin();
    void enable_lip_bottom();
    void click_lips_bottom();
    void active_all();
    void move_came1();
    void move_came2();
    void select_scene(int val);

private:
    void itemColliders(bool on);
};
