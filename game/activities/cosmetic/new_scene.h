// The cosmetic activity's scene controller, on "newscene" (classic,
// "kremble slime 2"), "newscene_activty2" (activity2) or
// "krembleSlimeGlaxy" (galaxy, and the unicorn scene that runs on galaxy
// rules). The child picks a colour, then carries items to the bowl one at a
// time; each item's step ends with move_came2, which counts it; after
// enough steps the camera zooms in and the squish (MeshDeformerMultiInput
// on "Main Camera") takes the slime through five colour stages to the end
// panel.
//
// Decisions a reader may question:
// - The variant is told apart only by which named object exists, at the
//   moment of use (isActivity2, isGalaxy, isClassic); there is no field.
// - References a variant need not have (an empty entry of `items`,
//   `lipBtn`, `needle1`, `knife`...) are skipped where the code is shared
//   by all variants, so one missing object never ends a whole callback.
// - Colour numbers from buttons and class-wide state are checked before
//   they index a list: text that is not a number, 0, or a number past a
//   list keeps what the scene authored and logs a warning.
// - Each counter check of a step runs only while that step is under way
//   (the needle and soap counters are class-wide and outlive the scene),
//   and picking the step's item lowers a leftover count, so a count
//   carried from another scene never ends a step that was not taken.
// - The final phase starts on the exact step count (9, or 11 in galaxy);
//   once past it, picks are ignored and active_all enables nothing, so an
//   item left over cannot start a step during the squish.
// The steps are split by item kind: new_scene.cpp (start, colour, picks,
// camera, final phase), new_scene_cosmetic_steps.cpp (items 1 to 8),
// new_scene_craft_steps.cpp (items 9 to 17 and the second row).
#pragma once

#include <memory>
#include <string>

#include "game/slime/chosen_colour.h"
#include "game/tools/item_counters.h"
#include "game/tools/tool_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/material.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/sprite.h"

class new_scene : public sl::Script, public ToolController {
public:
    static void describe(sl::ClassBuilder<new_scene>& c);

    // --- Class-wide state, carried from scene to scene ---------------------
    // The colour chosen last (game/slime/chosen_colour.h), under the names
    // the activity's scripts use.
    static inline sl::ClassWide<int>& material_colors = ChosenColour::material_colors;
    static inline sl::ClassWide<int>& matColors = ChosenColour::matColors;
    // Counters the tools raise (game/tools/item_counters.h). The colour
    // stages of the final squish are reset by the scene when it starts;
    // SoapPiece is carried from scene to scene.
    static inline sl::ClassWide<int>& count_color = CosmeticCounters::count_color;
    static inline sl::ClassWide<int>& count_it = CosmeticCounters::count_it;
    static inline sl::ClassWide<int>& SoapPiece = CosmeticCounters::SoapPiece;
    static inline sl::ClassWide<int>& CountSplineHit = CosmeticCounters::CountSplineHit;
    static inline sl::ClassWide<int>& countBalls = CosmeticCounters::countBalls;
    // Lets create_one keep spawning; set at every scene start.
    static inline sl::ClassWide<bool>& create_it = CosmeticCounters::create_it;

    // --- Scene-set references -----------------------------------------------
    sl::List<sl::Ref<sl::GameObject>> items;      // first row, "items0"...
    sl::List<sl::Ref<sl::GameObject>> item2;      // activity2 second row
    sl::List<sl::Ref<sl::GameObject>> clothMesh;  // hidden after the mask cloth
    sl::Ref<sl::GameObject> cam, bowl, main_slime, names;
    sl::List<std::shared_ptr<sl::Sprite>> test_sp;  // item name sprites
    sl::Ref<sl::GameObject> canvas;                 // the end panel
    sl::Ref<sl::GameObject> canvas2, canvas3;       // colour choice; hidden on a replay
    sl::Ref<sl::GameObject> ind1, ind2, ind3, ind4, ind5, ind6, ind7, ind8, ind9, ind10, ind12,
        ind_rotate, indCutter;
    sl::Ref<sl::GameObject> lips_top, lips_bot, cap_cream, obj2, obj3, tube2, cream2, cap_gloss,
        cap2_gloss, gloss2, nailP, paintclr, paintclr2, facebtn, facepodr, needle1, needle2,
        blushinbtn, knife, knifeBtn, lipbalm_btn, glitter_btn, glitterBtn, ballBtn, uniCoverBtn,
        next, next2, next3, next4, lipstick, lipBtn, cutter, cutter2, drop, mask, mask2, emitter,
        maskara, knife2, shishi_obj;
    // Parents whose children select_color recolours.
    sl::Ref<sl::GameObject> bronzer, brush1, gloss_in, nailpaint_in, lip_P, sheshi, obj_P, squish_P,
        soap1, soap2, foamObj;
    sl::Ref<sl::ParticleSystem> waterPart;
    // Colour lists, entry c - 1 for colour c.
    sl::List<std::shared_ptr<sl::Material>> mat_colors, mat_color2, lipstick_color, face_powderclr,
        soapColors, maskColor, foamMat2, mymat, mycolorUnicorn;
    sl::List<sl::Color> nail_paintcolors, gloss_lipcolors, partcolors, emiterClr;
    // Stage palettes, entry count_color, for colours 1...6 and any other.
    sl::List<sl::Color> mycolor, mycolor1, mycolor2, mycolor3, mycolor4, mycolor5, mycolor6;
    std::shared_ptr<sl::Material> foamMat, maskaraMat;
    sl::List<sl::Vec3> knife_pos;  // one knife stop per lipstick slice
    sl::Ref<sl::AudioSource> clothS, knifeS;

    // --- Per-scene state --------------------------------------------------------
    int count_all = 0;  // steps done
    int mat_color = 0;
    int itm1 = 0;
    int itm2 = 0;
    int knife_val = 0;
    int blend_val = 0;
    bool move1 = true;
    float lip_val = 0;
    bool hit_all = false;
    bool hit_2 = true;
    bool hit_4 = true;
    sl::Vec3 screenPosition{}, currentPosition{};

    // --- Lifecycle ----------------------------------------------------------------
    void OnEnable() override;
    void Start() override;
    void Update() override;

    // --- Colour and picks (new_scene.cpp) ----------------------------------------------
    void select_color(std::string colr);
    void click_item(std::string itm);
    void click_item_2(std::string itm_name);
    void move_came1();
    void move_came2();
    void active_all();
    sl::Routine move_text();
    sl::Routine do_ture();
    sl::Routine change_color();
    sl::Routine change_color_unicorn();

    // --- Items 1 to 8 (new_scene_cosmetic_steps.cpp) ------------------------------------
    void enable_blushin();
    void click_blushin_btn();
    sl::Routine enable_needle2_script();
    void click_next3();
    void enable_facebtn();
    void click_face_btn();
    sl::Routine enable_needle1_script();
    void click_next4();
    void enable_lip_bottom();
    void click_lips_bottom();
    sl::Routine enable_lipstick_btn();
    void lip_down_btn();
    void lip_up_btn();
    void move_knifeUi();
    sl::Routine move_knife();
    void move_Knife_down();
    sl::Routine start_blend();
    void move_up();
    sl::Routine dotrue();
    void stopMove();
    void enable_cap();
    void click_cream_cap();
    sl::Routine click_obj2();
    sl::Routine click_obj3();
    void click_obj3_glaxy();
    void enable_cap_gloss();
    void click_gloss();
    sl::Routine call_next2();
    void click_next2();
    void enable_cap_gloss_2();
    void click_gloss2();
    sl::Routine call_next();
    void click_next();
    void enable_btn2();
    void click_balm();
    sl::Routine enable_balm();
    void enable_glitter();
    void click_glitter();
    sl::Routine active_glitter();

    // --- Items 9 to 17 and the second row (new_scene_craft_steps.cpp) -----------------
    sl::Routine enable_drag();
    sl::Routine enable_drag_shishi();
    sl::Routine create_one();
    void enable_cutter();
    void enable_ballBtn();
    void click_ball_btn();
    void enable_glitterBtn();
    void click_glitter_btn();
    void enable_uniBtn();
    void click_uniBtn();
    sl::Routine drop_items();
    void enable_maskCloth();
    void clickCloth();
    sl::Routine moveClothBase();
    void enable_fluid();
    void clickFluid();
    sl::Routine playBlend();
    sl::Routine moveObjj3();
    sl::Routine changeP();
    void enable_maskara();
    void click_maskara();
    void enableBtn();
    sl::Routine click1();
    sl::Routine movemaskara();
    void moveknife2();
    void enableScript();
    void change_btn();
    sl::Routine click_ball1();
    void enable_balls();
    void add_box_col();

    // What the shared tools show, hide and read (game/tools/tool_controller.h).
    tools::ToolFields toolFields() const override;

    // --- Variants ---------------------------------------------------------------------
    static bool isActivity2();
    static bool isGalaxy();
    static bool isClassic();
    // The object the controller sits on in this variant (activity2, galaxy,
    // classic, in that order), or null.
    static sl::GameObject* controllerObject();

private:
    // The per-frame checks, in the order Update runs them.
    void checkFinalPhase();
    void checkNeedles();
    void followFinger();
    void holdLipstick();
    void checkSoap();
    void checkCream();
    void checkDrops();

    // The counters a scene start clears, and those only a replay clears.
    void resetSceneCounters();
    void resetNeedleCounters();
    // Picking a step's item lowers what an earlier scene left in its counter.
    void resetNeedle1Count();
    void lowerSoapCarry();
    void sendHandler(const std::string& handler);
    void showName(long index);

    void recolourActivity2(int c);
    void recolourGalaxy(int c);
    void recolourClassic(int c);
    void startReplay();
    // Enables or disables the box colliders of every entry (empty ones skipped).
    static void setItemColliders(const sl::List<sl::Ref<sl::GameObject>>& list, bool on);
    // A colour stage sinks the bowl 0.1, unless it has slid away.
    void sinkBowl();
    // The stage palette of the chosen colour.
    const sl::List<sl::Color>& stagePalette() const;
    int finalTrigger() const { return isGalaxy() ? 11 : 9; }
    sl::GameObject* item(long index) const;  // items[index], or null when empty or missing
};
