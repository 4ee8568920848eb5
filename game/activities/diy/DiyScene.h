// The DIY slime activity's scene controller, on the scene object
// "DiyScript". The child picks a background, then eight of sixteen items
// for the table, then uses the eight in any order: each use carries the
// item to the bowl, runs its short step (tap, hold, drag, twist or spray)
// and ends with exactly one return of the camera (move_came2), which
// counts the step. After the eighth the camera zooms onto the bowl and the
// squish (MeshDeformerMultiInputDIY) drives five colour stages to the end
// panel.
//
// The steps are split by the items they serve: the choice, the dispatch,
// the camera, the per-frame checks and the final phase here
// (DiyScene.cpp), items 1 to 8 in diy_table_steps.cpp, items 9 to 16 in
// diy_craft_steps.cpp.
//
// Decisions a reader may question:
// - Progress values are compared with exact numbers and moved past them
//   once reached (count_all 8 -> 9, cutVal 2 -> 3, countPop 16 -> 17,
//   countTime 5 -> 7), so each completion fires once.
// - Growth that the player holds for is counted per frame (lip_val,
//   balmVal, the scraper, the blushers, lipstick 2, the pop bubbles), so
//   it takes longer in seconds at 30 frames a second; timed waits are in
//   game time.
// - Hold buttons hidden while held get no release (the engine's Button
//   drops the hold), so each step clears its own flag where its value is
//   reached instead of waiting for a release.
// - The wire cutter's cut stops the wire together with its blend repeat
//   and haptic repeat, and the blend acts only while the wire moves; the
//   bar and rest lists are never read past their counts. The child presses
//   again for the next bar.
// - Items 13 and 14 share their handlers; the objects are picked by the
//   item in use (itm1).
// - needle_2_col.count2 is zeroed at every start (an interrupted needle
//   step elsewhere would shorten this one); needle_1_col.count only when
//   the activity opens finished.
// - "While the touch is held" is mouse button 0, which the first finger
//   drives.
// - Tools that come from other scripts (the cream tube's drag, the bead
//   bottle's pour) are reached by their data names, so a scene without
//   them logs a warning and leaves that step waiting.
#pragma once

#include <memory>
#include <string>

#include "game/tools/item_counters.h"
#include "game/tools/tool_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/ui/controls.h"
#include "platform/visual/material.h"
#include "platform/visual/particle_system.h"

class DiyScene : public sl::Script, public ToolController {
public:
    static void describe(sl::ClassBuilder<DiyScene>& c);

    // Raised by the cream tool (game/tools/item_counters.h).
    static inline sl::ClassWide<int>& CountSplineHit = DiyCounters::CountSplineHit;
    // Colour stages and held frames of the final squish, raised by the
    // squish input; the scene resets them when it starts.
    static inline sl::ClassWide<int> count_color{"DiyScene.count_color", 0};
    static inline sl::ClassWide<int> count_it{"DiyScene.count_it", 0};

    // --- Scene data: the choice ------------------------------------------------------
    sl::List<sl::Ref<sl::GameObject>> bg;  // backgrounds, one shown
    sl::Ref<sl::GameObject> panelBg, panelItems, panelItm;
    sl::List<sl::Ref<sl::Button>> selectionBtn;  // the sixteen pick buttons
    sl::List<sl::Ref<sl::GameObject>> numbers;   // badges, one scaled away per pick
    sl::List<sl::Ref<sl::GameObject>> itemPos;   // the eight table slots
    sl::Ref<sl::GameObject> number;              // hidden when the activity opens finished

    // --- The items and the stage -------------------------------------------------
    sl::List<sl::Ref<sl::GameObject>> items;  // item number - 1
    sl::Ref<sl::GameObject> extraCream, extraLipstick, extrlipglos;
    sl::Ref<sl::GameObject> cam, bowl, slime1;
    sl::List<sl::Color> mycolor;  // the slime's colours, stage by stage
    sl::Ref<sl::GameObject> canvas;  // the end panel
    sl::List<sl::Ref<sl::GameObject>> clothMesh;
    sl::Ref<sl::GameObject> emitter;
    sl::Ref<sl::GameObject> ind1, ind2, ind4, ind5, ind10;
    // The lipstick's hints, switched by its twist tool.
    sl::Ref<sl::GameObject> ind_rotate, ind3;

    // --- Items 1 to 8 ---------------------------------------------------------------
    sl::Ref<sl::GameObject> mask, mask2;                     // 1: the packet, the cloth
    sl::Ref<sl::GameObject> wire2, wireBtn;                  // 2: the wire, its hold button
    sl::List<sl::Vec3> wirePos;                              // 2: the wire's rest places
    sl::List<sl::Ref<sl::GameObject>> goldObj;               // 2: the bars
    sl::Ref<sl::GameObject> cap_cream, spline;               // 3
    sl::Ref<sl::AudioSource> creamS;                         // 3
    sl::Ref<sl::ParticleSystem> splinePart;                  // 3
    sl::Ref<sl::GameObject> lips_bot, lips_top, lipBtn, lipstick;  // 4
    sl::Ref<sl::GameObject> blushinbtn, needle2;             // 5
    sl::Ref<sl::ParticleSystem> waterPart;                   // 7
    std::shared_ptr<sl::Material> foamMat;                   // 7
    sl::Ref<sl::GameObject> uniCoverBtn;                     // 8

    // --- Items 9 to 16 -------------------------------------------------------------
    sl::Ref<sl::GameObject> nailP, cap_gloss, next2;                          // 9
    sl::Ref<sl::GameObject> lipbalmBtn, balmStick, btnblendBalm, balmBlend, balmBlend2;  // 10
    sl::Ref<sl::GameObject> capBlushon2, scraper, scraperP, scraperBtn;       // 11
    sl::List<sl::Ref<sl::GameObject>> b1;                                     // 11: the pieces
    sl::Ref<sl::GameObject> pop2Btn;                                          // 12
    sl::Ref<sl::GameObject> blushin3Btn, blushin4Btn, capblushon3, capblushon4;  // 13, 14
    sl::Ref<sl::GameObject> blendBtn, blendBlu1, blendParnt, blendParnt2;     // 13, 14
    sl::Ref<sl::GameObject> lipstickBtn2, blendLipStick1, blendLipStick2;     // 15
    sl::Ref<sl::GameObject> sprayBtn, sprayCap;                               // 16
    sl::Ref<sl::ParticleSystem> paintPart;                                    // 16

    // --- Sounds ----------------------------------------------------------------------
    sl::Ref<sl::AudioSource> clickS, moveS, click2, clothS, cutS, waterS, machineS, blushon2S,
        popSound, CreamSound, sprayS;

    // --- State -----------------------------------------------------------------------
    int countItem = 0;    // items picked, 0 to 8
    int itm1 = 0;         // the item in use, 1 to 16
    int count_all = 0;    // steps done; 8 starts the final phase, 9 after
    bool hit_all = false;  // the squish is live
    bool hit_2 = true;     // the needle step has not ended yet
    bool moveWire = false;
    int wireVal = 0;  // cut progress of the current bar, 0 to 100
    int cutVal = 0;   // bars cut; 2 ends the step, then 3
    int lip_val = 0;
    bool balmB = false;
    float balmVal = 0;
    bool popBlend = false;
    int countPop = 0;
    bool blendblushon = false;
    int blendVal = 0;
    bool blendlipStick = false;
    int lipstickVal = 0;
    bool rotateScrapr = false;
    float rotateVal = 0;
    float scraperVal = 0;
    int countVal = 0;  // scraper pieces done
    bool startTime = false;
    float timeVal = 0;
    int countTime = 0;
    sl::Ref<sl::GameObject> hitinfo;  // the last bubble popped
    sl::Vec3 screenPosition, currentPosition;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // The choice and the table.
    void bgSelection(int bgVal);
    void chooseItem(int itmVal);
    void active_all();
    void click_item(std::string itm);
    void move_came1();
    void move_came2();

    // Item 1: mask.
    void enable_maskCloth();
    void clickCloth();
    sl::Routine moveClothBase();
    // Item 2: wire cutter and gold bars.
    void enable_wire2();
    sl::Routine enableBtn();
    void MoveWire();
    void stopWire();
    void changeBlend();
    void resetWire();
    void playVib();
    // Item 3: cream tube.
    void enable_cap();
    void click_cream_cap();
    // Item 4: lipstick.
    void enable_lip_bottom();
    void click_lips_bottom();
    sl::Routine enable_lipstick_btn();
    void lip_down_btn();
    void lip_up_btn();
    // Item 5: blusher and needle.
    void enable_blushin();
    void click_blushin_btn();
    sl::Routine enable_needle2_script();
    // Item 6: bottle of beads.
    void enable_cap2();
    sl::Routine enable_drag_shishi();
    // Item 7: fluid bottle.
    void enable_fluid();
    void clickFluid();
    sl::Routine playBlend();
    sl::Routine moveObjj3();
    // Item 8: unicorn box.
    void enable_uniBtn();
    void click_uniBtn();
    sl::Routine drop_items();
    // Item 9: nail gloss.
    void enable_cap_gloss();
    void click_gloss();
    sl::Routine call_next2();
    void click_next2();
    // Item 10: lip balm.
    void enable_balmBtn();
    void clickBalm();
    void enableBtnblend2();
    void playBalmBlend();
    void stopBalmBlend();
    void enableStick();
    void clickStick();
    // Item 11: blusher and scraper.
    void enable_Blushon2();
    void clickBlushon2();
    void moveScraper();
    sl::Routine changParent();
    void scrapperRotate();
    void stopScrapper();
    // Item 12: pop-it.
    void enable_pop2Bbtn();
    void clickPop2();
    sl::Routine playPop(sl::GameObject* obj);
    // Items 13 and 14: blushers.
    void enable_blushon3Btn();
    void clickblushin3();
    void enableBtnblend();
    void playblushonBlned();
    void stopblushonBlned();
    // Item 15: lipstick 2.
    void enable_cap_lipstick();
    void playLipstickBlend();
    void stopLipstickBlend();
    // Item 16: spray.
    void enable_sprayBtn();
    void clickSpray();
    void playParticles();
    void stopParticles();
    // The final phase.
    sl::Routine do_ture();
    sl::Routine change_color();

    tools::ToolFields toolFields() const override;

private:
    // Per-frame checks, in the order they run.
    void checkWireDone();
    void checkCreamDone();
    void checkNeedleDone();
    void rubBalm();
    void blendBlushers();
    void scrape();
    void growLipstick();
    void popBubbles();
    void blendLipstick2();
    void moveFingerMarker();
    void checkPopItDone();
    void checkFinalPhase();
    void runSprayTimer();

    void openFinished();
    void scrapedPiece();
    // The blusher in use (item 13 or 14): its button, cap and pieces.
    sl::GameObject* blusherButton() const;
    sl::GameObject* blusherCap() const;
    sl::GameObject* blusherPieces() const;
};
