// The rainbow slime activity ("rainbow kremble slime"): seven steps in any
// order, each carrying its object to the front of the bowl, closing the
// camera in, running its interaction and sending the object away. The
// steps: one bead bottle (first row), one paint bottle, one lipstick
// melted with the lighter, and the four tools of the second row (scissors
// with the cream tube, the mirror, the lip balm, the sand pack). After the
// seventh step the camera zooms onto the bowl and holding the finger there
// sinks what fell in while the rainbow slime fades in; the end panel comes
// ten seconds after the first held frame.
//
// Decisions a reader may question:
// - Every step starts with disableCollider and ends with moveCam2, whose
//   enableItems counts the step; objects whose collider a step removed are
//   skipped there, and the step is always counted.
// - Item numbers arrive as text from the pressable buttons and are parsed
//   strictly (1..5, 1..4 for the tools): anything else is logged and
//   ignored.
// - The bead bottle's tilt completion starts the pour only while the finger
//   is still down and no pour runs, so a quick release pours nothing and
//   two quick presses do not pour twice as fast.
// - The paint bottle's finger-down and finger-up components answer any
//   finger (its collider is off during the step), so the Next button
//   switches them off with its drag components, stops its stream and
//   rights it.
// - "pcap"+n names both the paint and the lipstick caps, so the cap's
//   button sends itself and only a cap under a paint bottle enables the
//   bottle's gestures.
// - The melted lipstick's stream stops when the lipstick leaves.
// - The final fades start once, on the first held frame; the sink runs on
//   every held frame until the scene is complete.
// - Poses are local, tweens linear and turns the shortest way, so a turn
//   to 360 stands the object upright again.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/script.h"
#include "platform/visual/material.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"

class rainbowScene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<rainbowScene>& c);

    // Scene data.
    sl::List<sl::Color> colors;                 // paint colour per paint number - 1
    sl::List<sl::Ref<sl::GameObject>> items;    // first-row bead bottles
    sl::List<sl::Ref<sl::GameObject>> cap;      // the cap of each bead bottle
    sl::List<sl::Ref<sl::GameObject>> b1Obj;    // bead template of each bottle
    sl::List<sl::Ref<sl::GameObject>> moveObj;  // tools: scissors+cream, mirror, balm, sand
    sl::Ref<sl::GameObject> cam, objP;
    sl::Ref<sl::GameObject> lighter, lighterBtn, scissor, hanle, scissorBtn, creamBtn, arrow,
        arrowBtn, knife, knifeBtn, Next, colorPart, Slime, canvasIcon, slime2;
    sl::Ref<sl::ParticleSystem> part1, part2, part3;
    sl::Ref<sl::SkinnedMeshRenderer> cutpiece, creamBlend, creamTube, packBlend, sandblend,
        sandSlime;
    sl::List<sl::Ref<sl::SkinnedMeshRenderer>> balmBlend;
    sl::List<sl::Vec3> arrowPos;  // arrow stops for balm cuts 2 to 6
    sl::List<sl::Color> partClr;  // melted-lipstick colour per lipstick number - 1
    sl::Ref<sl::AudioSource> seqS, hitS, lighterS, lighterFlame, sandS, knifeCut, liquidS,
        liquidS2, arrowS, clickS;
    std::shared_ptr<sl::Material> rainbow;  // the finished slime on a replay

    // State.
    int itm1 = 0, itm2 = 0;  // number picked last in the first and second row
    int count1 = 0;          // beads poured
    int paintVal = 0;        // chosen paint or lipstick
    int arrowVal = 0;        // balm slices cut
    int mirrorVal = 0;       // mirror pieces smashed
    int countObj = 0;        // steps finished
    float creamVal = 0;
    bool rotateBottle = false, lighterOn = false, hitMirror = false, mixColor = false,
         complete1 = true, pressCream = false, enableNext = true;
    // The lipstick has melted (set by the flame's partHit).
    static inline sl::ClassWide<bool> lighterComplete{"rainbowScene.lighterComplete", false};

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Locking and unlocking the pickable objects.
    void disableCollider();
    void enableItems();
    void moveCam1();
    void moveCam2();

    // First row: the bead bottle.
    void click_item(std::string number);
    void enablebottle();
    void clickCap1();
    void rotateItem1();
    void createObj1();

    // The paint bottle.
    void selectPaint(std::string number);
    void enablepaintCap();
    void clickCapPaint(sl::GameObject* capObject);
    void enablePaint();
    void rotateBotle();
    void rotateBotle2();
    void completeColor();

    // The lipstick and the lighter.
    void selectLips(std::string number);

    // Second row.
    void click_item2(std::string number);
    void enableobjCap();
    void clickSecissor();
    void pressCreamBtn();
    void doFalse();
    void enablbeMirror();
    void enableLipBalm();
    void moveArrow();
    void moveKnife();
    void clickKnife();
    void lightHaptic();

    sl::Routine enableColor();
    sl::Routine playBlend();
    sl::Routine playBlend2();
    sl::Routine playBlend3();

private:
    void startPour();
    void lighterStep();
    void endLighterStep();
    void creamStep();
    void mirrorStep();
    void finalPhase();
    void finalHold();
    sl::GameObject* chosenPaint() const;
    sl::GameObject* chosenLipstick() const;

    bool lipstickStep_ = false;  // the cap being taken off is a lipstick's
    bool fadesStarted_ = false;
};
