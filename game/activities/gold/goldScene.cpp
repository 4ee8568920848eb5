/*
 * Runs the gold activity from the first tap on an item to the finished slime. Update drives it
 * frame by frame: handleTap opens the tapped item, rotateObj prepares it according to itemVal, and
 * the cutting, pouring, shimmer and drag steps raise counters that checkItems compares with their
 * targets. A finished item is hidden and counted in countItems through camMove2. After eleven
 * items and a release of the finger, hitItmes goes false, which ends the tapping and lets stir
 * recolour the slime until "completed" is stored.
 */
#include "game/activities/gold/goldScene.h"

#include <array>
#include <string_view>

#include "game/activities/gold/gold_pieces.h"
#include "game/activities/gold/drag_jelly.h"
#include "game/activities/gold/drag_tube.h"
#include "game/activities/gold/hitDiamond.h"
#include "game/activities/gold/hitlipstick.h"
#include "game/activities/gold/hitrotate.h"
#include "game/activities/gold/splineHit_gold.h"
#include "game/tools/GenerateCustomSpline.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/ui/graphic.h"
#include "platform/visual/mesh_jelly.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"

namespace {

using sl::GameObject;
using sl::Vec3;

// The tappable items: what the tap hits, which item slides forward (-1:
// the tapped object itself), the code the opening step reads and the label.
struct ItemTap {
    std::string_view name;
    int item;  // index into hitObj whose "move_1" plays, or -1 for the tapped object
    int itemVal;
    int label;
};
// The codes are not indices into hitObj: code 13, for instance, is worked through hitObj[10]. Code
// 11 has no case in rotateObj, so nailPolish gets no opening step there.
constexpr std::array<ItemTap, 12> kItemTaps{{
    {"diamonds", 0, 1, 0},
    {"blushon", 1, 3, 2},
    {"lipstick", 2, 4, 3},
    {"gold bar", 3, 5, 4},
    {"lip balm", -1, 6, 5},
    {"balls", -1, 7, 6},
    {"orbiz", -1, 8, 7},
    {"jellybox", -1, 9, 8},
    {"bottle", -1, 10, 9},
    {"facePowder", -1, 12, 10},
    {"tube", -1, 13, 11},
    {"nailPolish", -1, 11, 1},
}};

constexpr float kTurn = 0.4f;  // every opening turn, linear

bool shown(const sl::Ref<GameObject>& o) {
    return o && o->activeSelf();
}
void setShown(const sl::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get())
        g->setActive(on);
}
void enableBoxOf(GameObject& o, bool on) {
    if (auto* box = o.getComponent<sl::BoxCollider>())
        box->setEnabled(on);
}
// parent has to be set, since it is dereferenced without a test; children without a box collider
// are passed over.
void enableChildBoxes(const sl::Ref<GameObject>& parent) {
    for (sl::Transform* child : parent->transform().children())
        enableBoxOf(child->gameObject(), true);
}
void setBlend(GameObject& o, float weight) {
    if (auto* skin = o.getComponent<sl::SkinnedMeshRenderer>())
        skin->setBlendShapeWeight(0, weight);
}
// done runs when the 0.4 s turn has finished, so whatever it enables cannot be touched while the
// item is still turning.
void turnLinear(GameObject& o, Vec3 to, std::function<void()> done = {}) {
    auto t = sl::tween::rotateLocal(o.transform(), to, kTurn).ease(sl::Ease::Linear);
    if (done)
        t.onComplete(std::move(done));
}
void moveLinear(GameObject& o, Vec3 to, float seconds) {
    sl::tween::moveLocal(o.transform(), to, seconds).ease(sl::Ease::Linear);
}
// A cut piece drops into the bowl: under the bowl holder, dynamic, solid.
void dropCutPiece(GameObject& piece, GameObject& bowl) {
    piece.transform().setParent(&bowl.transform());
    gold::dropPiece(piece);
    if (auto* box = piece.getComponent<sl::BoxCollider>())
        box->isTrigger = false;
}
sl::MeshJelly* jellyOf(const sl::Ref<GameObject>& slime) {
    return slime ? slime->getComponent<sl::MeshJelly>() : nullptr;
}

}  // namespace

// invokeRepeating names its method by string ("changeBlend", "changeKinfeBlend", "createone"), so
// renaming one of these means changing the string as well as the binding.
void goldScene::describe(sl::ClassBuilder<goldScene>& c) {
    SL_BIND(c, hitObj);
    SL_BIND(c, itemName);
    SL_BIND(c, Objname);
    SL_BIND(c, cam);
    SL_BIND(c, ObjP);
    SL_BIND(c, objP2);
    SL_BIND(c, wire2);
    SL_BIND(c, wireBtn);
    SL_BIND(c, goldObj);
    SL_BIND(c, wirePos);
    SL_BIND(c, wire);
    SL_BIND(c, wireObj);
    SL_BIND(c, balmCover);
    SL_BIND(c, knife);
    SL_BIND(c, knifeBtn);
    SL_BIND(c, balmObj);
    SL_BIND(c, knifePos);
    SL_BIND(c, knifeOldPos);
    SL_BIND(c, blushancap);
    SL_BIND(c, blushinP);
    SL_BIND(c, diamondP);
    SL_BIND(c, ballP);
    SL_BIND(c, orbeez);
    SL_BIND(c, orbiz);
    SL_BIND(c, orbeezBtn);
    SL_BIND(c, orbeeBalon);
    SL_BIND(c, powderCap);
    SL_BIND(c, powderRotate);
    SL_BIND(c, powdercol);
    SL_BIND(c, jellyCover);
    SL_BIND(c, dragObj);
    SL_BIND(c, tubeCap);
    SL_BIND(c, spline);
    SL_BIND(c, colParent);
    SL_BIND(c, shimmer);
    SL_BIND(c, part1);
    SL_BIND(c, slime);
    SL_BIND(c, mixItems);
    SL_BIND(c, slimeClrs);
    SL_BIND(c, ind1);
    SL_BIND(c, ind2);
    SL_BIND(c, ind3);
    SL_BIND(c, canvasIcon);
    SL_BIND(c, OrbeeS);
    SL_BIND(c, cutS);
    SL_BIND(c, knifeS);
    SL_BIND(c, rotateS);
    SL_BIND(c, slimeS);

    SL_BIND(c, itemVal);
    SL_BIND(c, wireVal);
    SL_BIND(c, cutVal);
    SL_BIND(c, knifecutVal);
    SL_BIND(c, countOrbeez);
    SL_BIND(c, countItems);
    SL_BIND(c, matVal);
    SL_BIND(c, countMat);
    SL_BIND(c, blendVal);
    SL_BIND(c, wire1comp);
    SL_BIND(c, wire2comp);
    SL_BIND(c, wire3comp);
    SL_BIND(c, wire4comp);
    SL_BIND(c, moveWire);
    SL_BIND(c, moveKnife);
    SL_BIND(c, createOrbee);
    SL_BIND(c, hitItmes);
    SL_BIND(c, stopIt);
    SL_BIND(c, completeBall);

    SL_BIND(c, moveName1);
    SL_BIND(c, moveName2);
    SL_BIND(c, cameMove1);
    SL_BIND(c, camMove2);
    SL_BIND(c, rotateObj);
    SL_BIND(c, enableBox);
    SL_BIND(c, enableCol);
    SL_BIND(c, enable_wire);
    SL_BIND(c, enable_wire2);
    SL_BIND(c, enableKnife1);
    SL_BIND(c, enable_blushonbox);
    SL_BIND(c, enable_blushon);
    SL_BIND(c, enableBtn);
    SL_BIND(c, enableKnifeBtn);
    SL_BIND(c, MoveWire);
    SL_BIND(c, stopWire);
    SL_BIND(c, changeBlend);
    SL_BIND(c, resetWire);
    SL_BIND(c, moveKnife1);
    SL_BIND(c, stopKnife);
    SL_BIND(c, changeKinfeBlend);
    SL_BIND(c, resetKnife);
    SL_BIND(c, createOrbeez);
    SL_BIND(c, stopOrbez);
    SL_BIND(c, createone);
    SL_BIND(c, playPart);
    SL_BIND(c, stopPart);
    SL_BIND(c, playSound);
    SL_BIND(c, stopSound);
    SL_BIND(c, changeSlime);
}

// --- Lifecycle -------------------------------------------------------------------

void goldScene::OnEnable() {
    // The music is stopped on every enable, but the counters are reset on the first one alone:
    // switching the object off and on again keeps the progress.
    gold::stopBackgroundMusic("goldScene");
    if (!started_) {
        started_ = true;
        resetState();
    }
}

// The lipstick and jelly counts belong to their classes, not to this object, so they are cleared
// here by hand. The flags set to true are one-shot latches: a step can fire while its flag is true
// and clears it when it does.
void goldScene::resetState() {
    itemVal = wireVal = cutVal = knifecutVal = countOrbeez = countItems = matVal = countMat = 0;
    blendVal = 0;
    wire1comp = wire2comp = wire3comp = wire4comp = true;
    moveWire = moveKnife = false;
    createOrbee = hitItmes = stopIt = completeBall = true;
    pos1 = {};
    hitlipstick::countlipstick = 0;
    drag_jelly::countJelly = 0;
}

void goldScene::Update() {
    handleTap();
    followKnife();
    checkItems();
    stir();
    // Tested after checkItems, so a release turns 13 into 14 here and checkItems turns 14 into 15
    // on the next frame. Stirring therefore begins with a fresh press and not with a finger still
    // down from the last item.
    if (sl::Input::getMouseButtonUp(0)) {
        if (countItems == 13)
            countItems = 14;
        gold::stopSound(slimeS.get());
    }
}

// Null for an index outside hitObj, an empty entry or an inactive object. Finished items are
// hidden, so null also tells that an item is done.
GameObject* goldScene::item(int index) const {
    if (!hitObj.has(index))
        return nullptr;
    GameObject* o = hitObj[index].get();
    return o && o->activeSelf() ? o : nullptr;
}

// --- Taps ----------------------------------------------------------------------------

void goldScene::handleTap() {
    if (!hitItmes || !sl::Input::getMouseButtonDown(0))
        return;
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        return;
    sl::RaycastHit hit;
    if (!sl::Physics::raycast(camera->screenPointToRay(sl::Input::mousePosition()), hit, 100))
        return;
    sl::Collider* collider = hit.collider;
    GameObject& tapped = collider->gameObject();
    // A copy is needed: the tube is renamed in the loop below, while the later tests still compare
    // the name as it was tapped.
    const std::string name = tapped.name();

    for (const ItemTap& tap : kItemTaps) {
        if (name != tap.name)
            continue;
        GameObject* moving = tap.item < 0 ? &tapped : hitObj[tap.item].get();
        if (moving)
            sl::TweenPreset::playOn(*moving, tap.name == "tube" ? "move_tube" : "move_1");
        itemVal = tap.itemVal;
        // From here on a second tap cannot hit this collider and replay the opening, until
        // something enables it again.
        collider->setEnabled(false);
        showLabel(tap.label);
        if (tap.name == "tube") {
            // drag_tube::onDrag acts on the name "tube1", and the new name no longer matches the
            // table when enableCol turns the tube's box back on.
            tapped.setName("tube1");
            moveName1();
        }
    }
    if (name == "bloshanCap") {
        sl::TweenPreset::playOn(tapped, "rotate_1");
        for (sl::Transform* child : blushinP->transform().children())
            child->gameObject().setActive(true);
        collider->setEnabled(false);
    }
    if (name == "balmcover") {
        sl::TweenPreset::playOn(*balmCover);
        // The turn waits 0.8 s and lasts 0.4 s, so enableKnife1 runs about 1.2 s after the tap and
        // the knife button appears 0.7 s later, at about 1.9 s.
        if (GameObject* balm = hitObj[4].get())
            sl::tween::rotateLocal(balm->transform(), {0, -71.42f, 40}, kTurn)
                .ease(sl::Ease::Linear)
                .delay(0.8f)
                .onComplete([this] { enableKnife1(); });
        sl::tween::moveLocal(knife->transform(), {27.89f, -6.85f, 6.66f}, 0.5f)
            .ease(sl::Ease::Linear)
            .delay(0.8f);
        collider->setEnabled(false);
    }
    if (name == "jellycover") {
        moveLinear(*jellyCover, {-130, 4, -6.66f}, 0.5f);
        GameObject& box = *hitObj[7];
        if (sl::Transform* inner = box.transform().child(0))
            for (sl::Transform* piece : inner->children())
                piece->gameObject().setActive(true);
        sl::tween::rotateLocal(box.transform(), {0, 60, -50}, kTurn)
            .ease(sl::Ease::Linear)
            .delay(0.8f);
        moveLinear(box, {25, -11.9f, 5.5f}, 0.5f);
        setShown(dragObj, true);
        collider->setEnabled(false);
        setShown(ind1, true);
    }
    if (name == "powderCap") {
        // Reparented first, so the target of the move counts in this object's local space and the
        // cap is no longer hidden along with its former parent.
        powderCap->transform().setParent(&transform());
        moveLinear(*powderCap, {25.71926f, -8.68f, 60}, 0.5f);
        setShown(powdercol, true);
        if (auto* mesh = powderRotate->getComponent<sl::MeshCollider>())
            mesh->setEnabled(true);
        collider->setEnabled(false);
        setShown(ind2, true);
    }
    if (tapped.compareTag("hititem")) {
        moveName1();
        // Keeps the other items from being tapped while one is open; enableBox turns the boxes
        // back on for those still active.
        for (const auto& entry : hitObj)
            if (GameObject* o = entry.get(); o && o->activeSelf())
                enableBoxOf(*o, false);
    }
}

void goldScene::showLabel(int label) {
    if (!itemName.has(label)) {
        sl::log::warning("goldScene: no item label " + std::to_string(label));
        return;
    }
    if (sl::Image* image = Objname.get())
        image->sprite = itemName[label];
}

void goldScene::moveName1() {
    if (sl::Image* image = Objname.get())
        sl::tween::moveLocal(image->transform(), {-650, 308, 0}, 0.3f).ease(sl::Ease::InOutBack);
}

void goldScene::moveName2() {
    if (sl::Image* image = Objname.get())
        sl::tween::moveLocal(image->transform(), {-1500, 308, 0}, 0.3f).ease(sl::Ease::InOutBack);
}

// --- Camera ----------------------------------------------------------------------------

void goldScene::cameMove1() {
    sl::TweenPreset::restartOn(*cam, "move_1");
    sl::TweenPreset::playOn(*cam, "move_1");
}

void goldScene::camMove2() {
    // Rewound first because the same camera move is played again for each finished item.
    sl::TweenPreset::rewindOn(*cam, "move_2");
    sl::TweenPreset::playOn(*cam, "move_2");
    // The one increment of countItems, so each item has to come through here exactly once: an
    // extra call would make the test for 11 in checkItems come true with an item still open.
    countItems += 1;
}

void goldScene::endItem() {
    camMove2();
    moveName2();
}

void goldScene::enableBox() {
    for (const auto& entry : hitObj)
        if (GameObject* o = entry.get(); o && o->activeSelf())
            enableBoxOf(*o, true);
}

// --- Opening steps ----------------------------------------------------------------------

void goldScene::rotateObj() {
    // itemVal holds the code of the last item tapped. Cases with a turn leave the next enabling to
    // the turn's end where one is passed; the others act at once.
    switch (itemVal) {
    case 1:
        if (GameObject* o = item(0)) {
            turnLinear(*o, {88.1f, 99.759f, 0});
            enableChildBoxes(diamondP);
        }
        break;
    case 3:
        if (GameObject* o = item(1))
            turnLinear(*o, {90, 90, 0}, [this] { enable_blushonbox(); });
        break;
    case 4:
        if (GameObject* o = item(2))
            turnLinear(*o, {0, 0, -90}, [this] { enable_wire(); });
        break;
    case 5:
        if (GameObject* o = item(3))
            turnLinear(*o, {0, 0, 180}, [this] { enable_wire2(); });
        break;
    case 6:
        enableBoxOf(*balmCover, true);
        break;
    case 7:
        enableChildBoxes(ballP);
        break;
    case 8:
        setShown(orbeezBtn, true);
        break;
    case 9:
        enableBoxOf(*jellyCover, true);
        break;
    case 10:
        if (GameObject* o = item(8)) {
            if (sl::Transform* pump = o->transform().child(0))
                enableBoxOf(pump->gameObject(), true);
            setShown(ind3, true);
        }
        break;
    case 12:
        enableBoxOf(*powderCap, true);
        break;
    case 13:
        if (GameObject* o = item(10)) {
            // The drag script is switched on right away, but the tube's box, the spline generator
            // and colParent wait for enableCol at the end of the turn.
            turnLinear(*o, {-100, 90, 0}, [this] { enableCol(); });
            sl::tween::scale(o->transform(), Vec3{0.6f, 0.6f, 0.5f}, kTurn).ease(sl::Ease::Linear);
            setShown(tubeCap, false);
            if (auto* drag = o->getComponent<drag_tube>())
                drag->setEnabled(true);
            o->setTag("tube");
        }
        break;
    default:
        break;
    }
}

void goldScene::enableCol() {
    GameObject* tube = hitObj[10].get();
    if (tube)
        enableBoxOf(*tube, true);
    if (auto* generator = spline->getComponent<GenerateCustomSpline>())
        generator->setEnabled(true);
    setShown(colParent, true);
    if (tube)
        if (auto* drag = tube->getComponent<drag_tube>())
            drag->setEnabled(true);
}

void goldScene::enable_wire() {
    setShown(wire, true);
}

void goldScene::enable_wire2() {
    setShown(wire2, true);
    startRoutine(enableBtn());
}

sl::Routine goldScene::enableBtn() {
    co_await sl::waitSeconds(0.7f);
    setShown(wireBtn, true);
}

sl::Routine goldScene::enableKnifeBtn() {
    co_await sl::waitSeconds(0.7f);
    setShown(knifeBtn, true);
}

// The button comes after 0.7 s, when both 0.5 s tweens have ended. followKnife does nothing until
// the button is shown; with an earlier button it would pause these tweens half-way.
void goldScene::enableKnife1() {
    moveLinear(*knife, {27.89f, -6.93f, 6.66f}, 0.5f);
    sl::tween::rotateLocal(knife->transform(), {0, 95, -40}, 0.5f).ease(sl::Ease::Linear);
    startRoutine(enableKnifeBtn());
}

void goldScene::enable_blushonbox() {
    enableBoxOf(*blushancap, true);
}

void goldScene::enable_blushon() {
    for (sl::Transform* child : blushinP->transform().children())
        if (auto* mesh = child->gameObject().getComponent<sl::MeshCollider>())
            mesh->setEnabled(true);
}

// --- Gold bar: the wire cut ----------------------------------------------------------------

void goldScene::MoveWire() {
    // A press starts both the repeating cut and a 2.1 s slide. An uncut slice needs 101 calls at
    // 0.02 s, about 2.02 s, so it normally drops just before the slide would end.
    moveWire = true;
    invokeRepeating("changeBlend", 0.02f, 0.02f);
    gold::playUnlessPlaying(cutS.get());
    if (wirePos.has(cutVal)) {
        const Vec3 target = wirePos[cutVal];
        sl::tween::moveLocal(wire2->transform(), {target.x, -11, target.z}, 2.1f)
            .ease(sl::Ease::Linear)
            .onComplete([this] { resetWire(); });
    }
    sl::App::haptic(sl::HapticKind::Medium);
}

// wireVal is left alone, so the next press resumes the cut at the weight it had reached.
void goldScene::stopWire() {
    moveWire = false;
    cancelInvoke();
    sl::tween::pauseAll(*wire2);
    gold::stopSound(cutS.get());
}

void goldScene::changeBlend() {
    // resetWire clears moveWire, so calls still scheduled after a slice has dropped do nothing
    // until MoveWire runs again, and a held press does not go on into the next slice.
    if (!moveWire || !goldObj.has(cutVal))
        return;
    GameObject& slice = *goldObj[cutVal];
    if (!cutFurther(slice))
        return;
    dropCutPiece(slice, *ObjP);
    resetWire();
}

// One call of a held cut: the weight grows 0, 1, ... 99; the call after 99
// reports that the piece is cut through.
bool goldScene::cutFurther(GameObject& piece) {
    // wireVal serves both the wire and the knife. resetWire and resetKnife put it back to 0 for
    // the next piece, so a cut begun with one tool has to be finished before the other starts.
    if (wireVal >= 100)
        return true;
    setBlend(piece, static_cast<float>(wireVal));
    wireVal += 1;
    return false;
}

void goldScene::resetWire() {
    moveWire = false;
    wireVal = 0;
    cutVal += 1;
    // The rewind has to come before the new position is set; the other way round it would carry
    // the wire back to where the old slide began.
    sl::tween::rewindAll(*wire2);
    if (wirePos.has(cutVal))
        wire2->transform().setLocalPosition(wirePos[cutVal]);
}

// --- Lip balm: the knife cut ------------------------------------------------------------------

void goldScene::moveKnife1() {
    moveKnife = true;
    invokeRepeating("changeKinfeBlend", 0.02f, 0.02f);
    gold::playUnlessPlaying(knifeS.get());
    sl::App::haptic(sl::HapticKind::Medium);
}

void goldScene::stopKnife() {
    moveKnife = false;
    cancelInvoke();
    gold::stopSound(knifeS.get());
}

void goldScene::followKnife() {
    if (!shown(knifeBtn) || !knife)
        return;
    if (!moveKnife) {
        // Paused when not held, so the knife rests where the cut was left.
        sl::tween::pauseAll(*knife);
        return;
    }
    if (!knifePos.has(knifecutVal))
        return;
    const Vec3 target = knifePos[knifecutVal];
    sl::tween::moveLocal(knife->transform(), {target.x, -11.6f, target.z}, 2.1f)
        .ease(sl::Ease::Linear)
        .onComplete([this] { resetKnife(); });
}

void goldScene::changeKinfeBlend() {
    if (!moveKnife || !balmObj.has(knifecutVal))
        return;
    GameObject& piece = *balmObj[knifecutVal];
    if (!cutFurther(piece))
        return;
    dropCutPiece(piece, *ObjP);
    if (auto* box = piece.getComponent<sl::BoxCollider>()) {
        box->setEnabled(true);
        box->size = {0.41f, 0.33f, 0.78f};
        box->center = {-0.46f, 0.03f, 0.2f};
    }
    sl::tween::scale(piece.transform(), 2.0f, 0.3f).ease(sl::Ease::Linear).delay(1.5f);
    resetKnife();
}

void goldScene::resetKnife() {
    moveKnife = false;
    wireVal = 0;
    knifecutVal += 1;
    sl::tween::rewindAll(*knife);
    // The item has two pieces: after the first, knifecutVal is 1 and the knife goes to
    // knifeOldPos[1]; at 2 it gets no new place, as checkItems then hides it.
    if (knifecutVal < 2 && knifeOldPos.has(knifecutVal))
        knife->transform().setLocalPosition(knifeOldPos[knifecutVal]);
}

// --- Beads ---------------------------------------------------------------------------------

void goldScene::createOrbeez() {
    // One bead every 0.02 s makes about 2 s of holding for the 100 beads, after which createone
    // ends the step itself.
    invokeRepeating("createone", 0.02f, 0.02f);
    if (GameObject* bag = hitObj[6].get())
        sl::tween::scale(bag->transform(), 0.5f, 2.0f).ease(sl::Ease::Linear).delay(0.2f);
}

void goldScene::stopOrbez() {
    cancelInvoke();
    if (GameObject* bag = hitObj[6].get())
        sl::tween::pauseAll(*bag);
    gold::stopSound(OrbeeS.get());
}

void goldScene::createone() {
    if (countOrbeez < 100 && createOrbee) {
        if (orbeez.empty()) {
            sl::log::warning("goldScene: no bead to pour (orbeez is empty)");
            return;
        }
        const GameObject* bead = orbeez[sl::Random::range(0, orbeez.count())].get();
        if (bead) {
            GameObject* copy = sl::instantiate(*bead, &orbiz->transform());
            copy->setActive(true);
            copy->transform().setLocalPosition({0, 0, 0});
            gold::dropPiece(*copy).addImpulse({0, -20, 0});
        }
        // Counted even when the picked entry is empty, so gaps in orbeez do not keep the step from
        // reaching 100.
        countOrbeez += 1;
        if (orbeeBalon)
            setBlend(*orbeeBalon, static_cast<float>(countOrbeez));
        gold::playUnlessPlaying(OrbeeS.get());
        gold::lightHaptic();
    }
    if (countOrbeez >= 100 && createOrbee) {
        setShown(hitObj[6], false);
        camMove2();
        setShown(orbeezBtn, false);
        // Closes both branches of this method: calls still scheduled by createOrbeez neither pour
        // more beads nor count the item again.
        createOrbee = false;
        // The poured beads go along with their holder, so they sink with ObjP in changeSlime and
        // are hidden with it at the end.
        orbiz->transform().setParent(&ObjP->transform());
        gold::stopSound(OrbeeS.get());
        moveName2();
    }
}

// --- Bottle and powder box ---------------------------------------------------------------------

void goldScene::playPart() {
    if (sl::ParticleSystem* p = part1.get(); p && !p->isPlaying())
        p->play();
    setShown(shimmer, true);
    // Progress is counted in calls, not in time: the shimmer gets the weights 1 to 99, and the
    // call that reaches 100 goes on to end the item.
    blendVal += 1;
    gold::playUnlessPlaying(rotateS.get());
    if (blendVal < 100) {
        if (shimmer)
            setBlend(*shimmer, blendVal);
        return;
    }
    // Hiding hitObj[8] below makes this test fail from then on, so further calls cannot count the
    // bottle twice.
    if (!item(8))
        return;
    if (sl::ParticleSystem* p = part1.get())
        p->stop();
    camMove2();
    setShown(hitObj[8], false);
    gold::stopSound(rotateS.get());
    setShown(ind3, false);
    moveName2();
}

void goldScene::stopPart() {
    if (sl::ParticleSystem* p = part1.get())
        p->stop();
}

void goldScene::playSound() {
    if (sl::AudioSource* s = rotateS.get()) {
        s->setPitch(0.7f);
        gold::playUnlessPlaying(s);
    }
}

void goldScene::stopSound() {
    gold::stopSound(rotateS.get());
}

// --- The item checks ---------------------------------------------------------------------------

void goldScene::checkItems() {
    // The counter is pushed past its target once it has fired, here from 17 to 18; left at 17, the
    // test would hold again on the next frame and count the item twice. The blushon, wire, knife
    // and jelly checks do the same.
    if (hitDiamond::countDiamond == 17) {
        setShown(hitObj[0], false);
        endItem();
        hitDiamond::countDiamond = 18;
    }
    if (hitDiamond::countBlushon == 40) {
        setShown(hitObj[1], false);
        endItem();
        hitDiamond::countBlushon = 41;
    }
    if (cutVal == 3) {
        setShown(hitObj[3], false);
        setShown(wire2, false);
        setShown(wireBtn, false);
        endItem();
        cutVal = 4;
    }
    if (knifecutVal == 2) {
        setShown(hitObj[4], false);
        setShown(knife, false);
        setShown(knifeBtn, false);
        gold::stopSound(knifeS.get());
        endItem();
        knifecutVal = 3;
    }
    // This item has no counter of its own: it is done when the last child has left it.
    // completeBall keeps the empty parent from ending it a second time.
    if (GameObject* balls = hitObj[5].get(); balls && balls->transform().childCount() == 0 && completeBall) {
        endItem();
        balls->setActive(false);
        completeBall = false;
    }
    if (drag_jelly::countJelly == 3) {
        setShown(hitObj[7], false);
        drag_jelly::countJelly = 4;
        endItem();
    }
    // A threshold and not an exact match, so a count that jumps past 70 between two frames still
    // ends the step; setting it to 0 closes the test again.
    if (hitrotate::count > 69) {
        if (auto* mesh = powderRotate->getComponent<sl::MeshCollider>())
            mesh->setEnabled(false);
        objP2->transform().setParent(&ObjP->transform());
        setShown(hitObj[9], false);
        setShown(ind2, false);
        gold::stopSound(rotateS.get());
        endItem();
        hitrotate::count = 0;
    }
    checkLipstickStages();
    if (splineHit_gold::CountSplineHit > 29 && item(10))
        endTubeStep();
    // Nine items end through endItem and two, the beads and the bottle, call camMove2 directly.
    // The jump to 13 keeps this block from running twice and arms the release test in Update.
    if (countItems == 11) {
        if (sl::MeshJelly* jelly = jellyOf(slime))
            jelly->setEnabled(true);
        countItems = 13;
        cameMove1();
        moveName2();
    }
    if (countItems == 14) {
        hitItmes = false;
        countItems = 15;
    }
}

void goldScene::checkLipstickStages() {
    const int cut = hitlipstick::countlipstick;
    // Separate tests, not an else chain, so a count that jumps still passes each stage in order:
    // at 13 with both flags set, one call hides the first two wires and leaves the third shown.
    if (cut >= 6 && wire1comp) {
        setShown(wireObj[0], false);
        setShown(wireObj[1], true);
        wire1comp = false;
    }
    if (cut >= 12 && wire2comp) {
        setShown(wireObj[1], false);
        setShown(wireObj[2], true);
        wire2comp = false;
    }
    if (cut >= 18 && wire3comp) {
        setShown(wireObj[2], false);
        setShown(wireObj[3], true);
        wire3comp = false;
    }
    if (cut >= 24 && wire4comp) {
        setShown(wireObj[3], false);
        setShown(hitObj[2], false);
        wire4comp = false;
        endItem();
    }
}

void goldScene::endTubeStep() {
    GameObject& tube = *hitObj[10];
    tube.setActive(false);
    auto* drag = tube.getComponent<drag_tube>();
    if (drag)
        sl::destroy(drag);
    if (auto* generator = spline->getComponent<GenerateCustomSpline>()) {
        generator->setEnabled(false);
        if (sl::ParticleSystem* stream = generator->ps.get())
            stream->stop();
    }
    // Back below the threshold of 30, so checkItems does not start this step again.
    splineHit_gold::CountSplineHit = 1;
    setShown(colParent, false);
    if (drag)
        gold::stopSound(drag->tubeS.get());
    endItem();
}

// --- Stirring ------------------------------------------------------------------------------------

void goldScene::stir() {
    // Stirring and tapping exclude each other through hitItmes. stopIt reads the other way round
    // from its name: it is true while stirring is allowed.
    if (!sl::Input::getMouseButton(0) || hitItmes || !stopIt || !mixItems)
        return;
    sl::Camera* camera = sl::Camera::main();
    if (!camera)
        return;
    // The ray's origin serves as the position, with no raycast, so the stirrer follows the finger
    // whether or not anything lies under it.
    pos1 = camera->screenPointToRay(sl::Input::mousePosition()).origin;
    sl::Transform& stirrer = mixItems->transform();
    stirrer.setPosition(pos1);
    if (stirrer.hasChanged) {
        // Raised before changeSlime is called: that method would take 0 for a multiple of 50 and
        // recolour the slime on the first moving frame.
        matVal += 1;
        changeSlime();
        stirrer.hasChanged = false;
        if (slime)
            sl::TweenPreset::playOn(*slime, "rotate_it");
        gold::playUnlessPlaying(slimeS.get());
    } else {
        if (slime)
            sl::TweenPreset::pauseOn(*slime, "rotate_it");
        gold::stopSound(slimeS.get());
    }
}

void goldScene::changeSlime() {
    // At 50, 100 and 150 moving frames the slime takes slimeClrs 0, 1 and 2 and ObjP sinks by 1
    // each time; at 200 countMat is 3 and the slime is finished.
    if (matVal % 50 != 0)
        return;
    if (countMat < 3) {
        if (slime && slimeClrs.has(countMat))
            if (auto* renderer = slime->getComponent<sl::Renderer>())
                renderer->material()->color = slimeClrs[countMat];
        sl::Transform& bowl = ObjP->transform();
        bowl.setLocalPosition(bowl.localPosition() - Vec3{0, 1, 0});
    } else {
        if (sl::MeshJelly* jelly = jellyOf(slime))
            jelly->setEnabled(false);
        setShown(ObjP, false);
        // Makes stir return at its first test from the next frame on, so matVal stops growing and
        // the finish is not reached again.
        stopIt = false;
        gold::stopSound(slimeS.get());
        setShown(canvasIcon, true);
        sl::Prefs::setInt("completed", 1);
    }
    countMat += 1;
}

SL_REGISTER(goldScene);
