// The gold activity's controller, one per colour variant (each variant
// root carries its own, with its own camera rig, paste path and items).
// The child taps one of eleven items; it slides forward (its "move_1"
// preset, whose end calls rotateObj), opens, and is worked on: diamonds
// and blush tapped off, a lipstick sliced by a wire, a gold bar and a lip
// balm cut with held buttons, balls squashed, beads poured, jelly folded,
// a bottle filled with shimmer, a powder box turned, a paste path drawn
// with a tube. Each item ends by returning the camera ("move_2", whose end
// calls enableBox) and counting in `countItems`. After the eleventh the
// camera closes in, and holding and moving a finger stirs the slime
// through three colours to the end icons; "completed" is then stored.
//
// Each frame: taps, the knife following its held button, the checks of
// the item counters (the tool scripts' class-wide counters), stirring,
// release.
//
// Decisions a reader may question:
// - The lipstick's wire stages switch at >= 6, 12, 18, 24 (each once, by
//   its wireNcomp flag): the slice counter rises on trigger entries, and
//   two can come in one physics step, so an exact compare could skip a
//   stage and leave its slices out of reach.
// - A slice falls on the call after weight 99 is set (101 calls, 2.02 s
//   held), still before the 2.1 s wire tween ends.
// - A bead is poured and then the end is tested, so the call making the
//   100th bead ends the step.
// - The bottle ends only while it is shown: the hold event keeps calling
//   playPart until the bottle, and its pump with it, is hidden.
// - "nailPolish" slides forward and is labelled but is no step: it has no
//   "hititem" tag, so it does not lock the other items.
// - Indices from the scene that are out of range (an empty bead list, a
//   missing label) are logged and that step is skipped.
// - Stirring counts a frame when the stirrer's change flag says it moved;
//   colour steps at 50, 100 and 150 moving frames, the end at 200, per
//   frame as the game always did.
#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/script.h"

namespace sl {
class Image;
class ParticleSystem;
class Sprite;
}  // namespace sl

class goldScene : public sl::Script {
public:
    static void describe(sl::ClassBuilder<goldScene>& c);

    // Items and labels.
    sl::List<sl::Ref<sl::GameObject>> hitObj;  // the eleven items, in item order
    sl::List<std::shared_ptr<sl::Sprite>> itemName;
    sl::Ref<sl::Image> Objname;
    sl::Ref<sl::GameObject> cam;
    sl::Ref<sl::GameObject> ObjP, objP2;
    // Gold bar.
    sl::Ref<sl::GameObject> wire2, wireBtn;
    sl::List<sl::Ref<sl::GameObject>> goldObj;
    sl::List<sl::Vec3> wirePos;
    // Lipstick.
    sl::Ref<sl::GameObject> wire;
    sl::List<sl::Ref<sl::GameObject>> wireObj;
    // Lip balm.
    sl::Ref<sl::GameObject> balmCover, knife, knifeBtn;
    sl::List<sl::Ref<sl::GameObject>> balmObj;
    sl::List<sl::Vec3> knifePos, knifeOldPos;
    // Blush, diamonds, balls.
    sl::Ref<sl::GameObject> blushancap, blushinP, diamondP, ballP;
    // Beads.
    sl::List<sl::Ref<sl::GameObject>> orbeez;
    sl::Ref<sl::GameObject> orbiz, orbeezBtn, orbeeBalon;
    // Face powder, jelly, tube, bottle.
    sl::Ref<sl::GameObject> powderCap, powderRotate, powdercol;
    sl::Ref<sl::GameObject> jellyCover, dragObj;
    sl::Ref<sl::GameObject> tubeCap, spline, colParent;
    sl::Ref<sl::GameObject> shimmer;
    sl::Ref<sl::ParticleSystem> part1;
    // Stirring and the end.
    sl::Ref<sl::GameObject> slime, mixItems;
    sl::List<sl::Color> slimeClrs;
    sl::Ref<sl::GameObject> ind1, ind2, ind3, canvasIcon;
    sl::Ref<sl::AudioSource> OrbeeS, cutS, knifeS, rotateS, slimeS;

    // State, reset when the script is first enabled.
    int itemVal = 0;
    int wireVal = 0;
    int cutVal = 0;
    int knifecutVal = 0;
    int countOrbeez = 0;
    int countItems = 0;
    int matVal = 0;
    int countMat = 0;
    float blendVal = 0;
    bool wire1comp = true, wire2comp = true, wire3comp = true, wire4comp = true;
    bool moveWire = false, moveKnife = false;
    bool createOrbee = true;
    bool hitItmes = true;
    bool stopIt = true;
    bool completeBall = true;
    sl::Vec3 pos1{};

    void OnEnable() override;
    void Update() override;

    void moveName1();
    void moveName2();
    void cameMove1();
    void camMove2();
    void rotateObj();
    void enableBox();
    void enableCol();
    void enable_wire();
    void enable_wire2();
    void enableKnife1();
    void enable_blushonbox();
    void enable_blushon();
    sl::Routine enableBtn();
    sl::Routine enableKnifeBtn();
    void MoveWire();
    void stopWire();
    void changeBlend();
    void resetWire();
    void moveKnife1();
    void stopKnife();
    void changeKinfeBlend();
    void resetKnife();
    void createOrbeez();
    void stopOrbez();
    void createone();
    void playPart();
    void stopPart();
    void playSound();
    void stopSound();
    void changeSlime();

private:
    void resetState();
    void handleTap();
    void followKnife();
    void checkItems();
    void checkLipstickStages();
    void endTubeStep();
    void stir();
    void endItem();
    bool cutFurther(sl::GameObject& piece);
    void showLabel(int label);
    sl::GameObject* item(int index) const;  // nullptr when missing or hidden
    bool started_ = false;
};
