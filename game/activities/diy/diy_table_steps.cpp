// DiyScene's steps of items 1 to 8: the mask, the wire cutter and its gold
// bars, the cream tube, the lipstick, the blusher and its needle, the bead
// bottle, the fluid bottle and the unicorn box (DiyScene.h).
#include "game/activities/diy/DiyScene.h"
#include "game/activities/diy/diy_pieces.h"
#include "game/tools/GenerateCustomSpline.h"
#include "game/tools/NeedleCollider.h"
#include "platform/input/gestures/finger_drag.h"
#include "platform/input/gestures/position_constraint.h"
#include "platform/physics/cloth.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/fluid_emitter.h"

namespace {

// Out of view: an item that is done leaves along z.
constexpr sl::Vec3 kCapAway{0.021f, 0.5f, 15.91f};
// Seconds an item or a cap takes to slide out of view.
constexpr float kCarry = 0.5f;
// The wire cuts a bar in 100 blend steps, 0.02 s apart.
constexpr int kWireCut = 100;
constexpr float kWireTick = 0.02f;
constexpr float kWireHaptic = 0.3f;
// cutVal is measured against this: 0 and 1 name the bar to cut, 2 means both are cut, and
// checkWireDone then stores 3 to mark the step as closed.
constexpr int kBars = 2;
constexpr int kNeedlePieces = 400;
constexpr int kLipstickTop = 100;

// A component found by its data name, for tools that other scripts
// provide; a warning names what is missing.
sl::Component* componentNamed(sl::GameObject& object, const char* className) {
    if (sl::Component* c = object.getComponent(className))
        return c;
    sl::log::warning("DiyScene: \"" + object.name() + "\" has no " + className);
    return nullptr;
}

}  // namespace

// --- Item 1: mask ----------------------------------------------------------------------

void DiyScene::enable_maskCloth() {
    sl::tween::rotateLocal(items[0]->transform(), {0, 180, 90}, 0.3f).ease(sl::Ease::Linear);
    diy::setTappable(*mask, true);
    move_came1();
}

// The cloth goes under the bowl before moveClothBase slides items[0] away, so that it stays behind
// with the bowl.
void DiyScene::clickCloth() {
    mask->setActive(false);
    diy::enableOn<sl::Cloth>(*mask2, true);
    diy::reparent(*mask2, *bowl);
    clothS->play();
    startRoutine("moveClothBase");
}

// The base leaves half a second after the tap. Three seconds later, when the cloth has had time to
// drape, its damping goes to 1 and the clothMesh pieces are hidden.
sl::Routine DiyScene::moveClothBase() {
    co_await sl::waitSeconds(0.5f);
    sl::tween::moveLocal(items[0]->transform(), {0.6f, 2.6f, 40}, kCarry).ease(sl::Ease::Linear);
    move_came2();
    co_await sl::waitSeconds(3);
    if (auto* cloth = mask2->getComponent<sl::Cloth>())
        cloth->damping = 1;
    for (const auto& piece : clothMesh)
        diy::required(piece).setActive(false);
}

// --- Item 2: wire cutter and gold bars ------------------------------------------------

void DiyScene::enable_wire2() {
    wire2->setActive(true);
    sl::tween::moveLocalY(wire2->transform(), 2.8f, 0.3f);
    startRoutine("enableBtn");
    move_came1();
}

// The button appears at 0.7 s, after the 0.3 s entry move of enable_wire2 is over. MoveWire kills
// the tweens on wire2 and would cut that move short.
sl::Routine DiyScene::enableBtn() {
    co_await sl::waitSeconds(0.7f);
    wireBtn->setActive(true);
}

// Starts the cut of bar cutVal, or resumes it after stopWire. It needs both a bar and a rest
// position for that index; once both bars are cut, a press does nothing.
void DiyScene::MoveWire() {
    if (!goldObj.has(cutVal) || !wirePos.has(cutVal) || cutVal >= kBars)
        return;
    moveWire = true;
    // Without this check a second press could add a second repeat, and wireVal would climb two
    // steps per tick.
    if (!isInvoking("changeBlend"))
        invokeRepeating("changeBlend", kWireTick, kWireTick);
    diy::playUnlessPlaying(cutS);
    sl::Vec3 rest = wirePos[cutVal];
    // A press resumes from where the wire was paused.
    sl::tween::killAll(*wire2);
    // The blend needs 100 x 0.02 = 2.0 s, a little less than this 2.1 s move, so changeBlend
    // normally ends the cut first. A resumed press gets a fresh 2.1 s for the remaining way, while
    // wireVal carries on from its old value.
    sl::tween::moveLocal(wire2->transform(), {rest.x, 1.75f, rest.z}, 2.1f)
        .ease(sl::Ease::Linear)
        .onComplete([this] { resetWire(); });
    if (!isInvoking("playVib"))
        invokeRepeating("playVib", kWireHaptic, kWireHaptic);
}

// Pauses the cut without losing progress: wireVal and cutVal keep their values, so the next
// MoveWire goes on with the same bar at the same blend weight.
void DiyScene::stopWire() {
    moveWire = false;
    cancelInvoke("playVib");
    cancelInvoke("changeBlend");
    sl::tween::pauseAll(*wire2);
    cutS->stop();
}

// One tick of the cut. The weights run from 0 to 99: the tick that sets 99 raises wireVal to 100
// and goes on to drop the bar.
void DiyScene::changeBlend() {
    if (!moveWire || !goldObj.has(cutVal)) {
        cancelInvoke("changeBlend");
        return;
    }
    if (wireVal >= kWireCut)
        return;
    sl::GameObject& bar = *goldObj[cutVal];
    diy::setBlend(bar, static_cast<float>(wireVal));
    wireVal += 1;
    if (wireVal < kWireCut)
        return;
    // The bar is cut: it falls into the bowl, and the wire stops with its
    // blend and haptic repeats until the next press.
    diy::reparent(bar, *bowl);
    diy::release(bar);
    // A trigger collider only reports overlaps; as a solid one the bar comes to rest on the bowl
    // instead of passing through it.
    if (auto* box = bar.getComponent<sl::Collider>())
        box->isTrigger = false;
    cutS->stop();
    cancelInvoke("changeBlend");
    cancelInvoke("playVib");
    resetWire();
}

// Moves on to the next bar: progress returns to 0 and the wire jumps to the next rest position, if
// there is one. After the second bar cutVal is 2, which checkWireDone waits for.
void DiyScene::resetWire() {
    moveWire = false;
    wireVal = 0;
    cutVal += 1;
    // The old move has to go before the position is set, or it would pull the wire down again and
    // its onComplete would count the same bar twice.
    sl::tween::killAll(*wire2);
    if (wirePos.has(cutVal))
        wire2->transform().setLocalPosition(wirePos[cutVal]);
}

// Closes the step only at exactly 2. Storing 3 at the end makes later calls return at once, so
// move_came2 runs once for this step.
void DiyScene::checkWireDone() {
    if (cutVal != kBars)
        return;
    items[1]->setActive(false);
    wire2->setActive(false);
    wireBtn->setActive(false);
    move_came2();
    cutVal = kBars + 1;
}

void DiyScene::playVib() {
    diy::lightPulse();
}

// --- Item 3: cream tube ------------------------------------------------------------------

void DiyScene::enable_cap() {
    diy::setTappable(*cap_cream, true);
    ind4->setActive(true);
    move_came1();
}

void DiyScene::click_cream_cap() {
    // kCapAway is a local position, so the cap goes under this object first; it also no longer
    // follows the tube when that is dragged.
    diy::reparent(*cap_cream, gameObject());
    sl::tween::moveLocal(cap_cream->transform(), kCapAway, kCarry).ease(sl::Ease::Linear);
    sl::GameObject& tube = *items[2];
    // The drag script is known here only by its registered name. It is added when the cap comes
    // off, so the tube cannot be dragged by it earlier, and checkCreamDone removes it again.
    if (const sl::ClassInfo* cutter = sl::ClassRegistry::instance().find("drag_cutter"))
        tube.addComponent(*cutter);
    else
        sl::log::warning("DiyScene.click_cream_cap: no drag_cutter; the tube cannot be dragged");
    diy::setCollider(tube, true);
    diy::setButton(tube, false);
    if (auto* generator = spline->getComponent<GenerateCustomSpline>()) {
        generator->setEnabled(true);
        if (sl::GameObject* colliders = generator->ColParent.get())
            colliders->setActive(true);
    }
    diy::setButton(*cap_cream, false);
    click2->play();
}

// Ends the cream step once CountSplineHit reaches 15. A missing generator skips only its own
// shutdown; the tube still leaves and the step still returns.
void DiyScene::checkCreamDone() {
    if (CountSplineHit < 15)
        return;
    auto* generator = spline->getComponent<GenerateCustomSpline>();
    if (generator && generator->ColParent)
        generator->ColParent->setActive(false);
    if (sl::Component* cutter = items[2]->getComponent("drag_cutter"))
        sl::destroy(cutter);
    if (generator)
        generator->setEnabled(false);
    // Back below 15, so the next check returns early and the ending is not repeated.
    CountSplineHit = 1;
    creamS->stop();
    splinePart->stop();
    sl::tween::moveLocal(items[2]->transform(), {0.6f, 2.6f, 40}, kCarry).ease(sl::Ease::Linear);
    move_came2();
}

// --- Item 4: lipstick ----------------------------------------------------------------------

void DiyScene::enable_lip_bottom() {
    diy::setCollider(*lips_bot, true);
    ind2->setActive(true);
    move_came1();
}

void DiyScene::click_lips_bottom() {
    diy::reparent(*lips_top, gameObject());
    sl::tween::moveLocal(lips_top->transform(), kCapAway, kCarry).ease(sl::Ease::Linear);
    diy::setButton(*lips_bot, false);
    ind2->setActive(false);
    ind_rotate->setActive(true);
    // The twist script is also found by name; when it is not registered, the rest of the step's
    // setup is unaffected.
    if (const sl::ClassInfo* twist = sl::ClassRegistry::instance().find("RotateWithMouseX"))
        lips_bot->addComponent(*twist);
    click2->play();
}

sl::Routine DiyScene::enable_lipstick_btn() {
    co_await sl::waitSeconds(0.7f);
    lipBtn->setActive(true);
}

// Each call grows the lipstick by one blend step while the button is visible. With lip_val at 100
// a call still sets 101; the call after that ends the step and hides the button, which turns
// further calls away at the top.
void DiyScene::growLipstick() {
    if (!lipBtn || !lipBtn->activeInHierarchy())
        return;
    if (lip_val <= kLipstickTop) {
        lip_val += 1;
        diy::setBlend(*lipstick, static_cast<float>(lip_val));
        return;
    }
    // Moved out before items[3] is switched off below, because an inactive parent hides its
    // children too.
    diy::reparent(*lipstick, *bowl);
    lipBtn->setActive(false);
    move_came2();
    ind3->setActive(false);
    items[3]->setActive(false);
}

// Lowers the item slowly, over 2.5 s, so that lip_up_btn can halt it partway.
void DiyScene::lip_down_btn() {
    sl::tween::moveLocalY(items[3]->transform(), 2.9f, 2.5f);
    diy::reparent(*lipstick, *bowl);
}

void DiyScene::lip_up_btn() {
    sl::tween::pauseAll(*items[3]);
}

// --- Item 5: blusher and needle -------------------------------------------------------------

void DiyScene::enable_blushin() {
    diy::setCollider(*blushinbtn, true);
    ind1->setActive(true);
    move_came1();
}

void DiyScene::click_blushin_btn() {
    // With the collider off, a second tap cannot restart the presets and the needle routine.
    diy::setCollider(*blushinbtn, false);
    sl::TweenPreset::playOn(*items[4]);
    sl::TweenPreset::playOn(*blushinbtn);
    ind1->setActive(false);
    click2->play();
    startRoutine("enable_needle2_script");
}

// The needle's preset gets a second to itself before the finger can drag the needle; the position
// constraint follows one second after that.
sl::Routine DiyScene::enable_needle2_script() {
    sl::TweenPreset::playOn(*needle2);
    co_await sl::waitSeconds(1);
    diy::enableOn<sl::FingerDrag>(*needle2, true);
    co_await sl::waitSeconds(1);
    diy::enableOn<sl::PositionConstraint>(*needle2, true);
}

// Ends the step when hit_2 is set and the needle's count has reached 400. Both are reset at the
// end, so a later call does not end it again.
void DiyScene::checkNeedleDone() {
    if (!hit_2 || !needle_2_col::reached(kNeedlePieces))
        return;
    sl::tween::moveLocal(items[4]->transform(), {0.6f, 3.08f, 50}, kCarry).ease(sl::Ease::Linear);
    move_came2();
    // Drag and constraint go off before the needle is sent away, so that neither works against the
    // move.
    diy::enableOn<sl::FingerDrag>(*needle2, false);
    diy::enableOn<sl::PositionConstraint>(*needle2, false);
    sl::tween::moveLocal(needle2->transform(), {0.6f, 3.3f, 50}, kCarry).ease(sl::Ease::Linear);
    hit_2 = false;
    needle_2_col::count2 = 1;
}

// --- Item 6: bottle of beads -----------------------------------------------------------------

void DiyScene::enable_cap2() {
    move_came1();
    sl::GameObject& bottle = *items[5];
    diy::setButton(bottle, false);
    diy::setCollider(bottle, true);
    // drag_shishiDiy switches this constraint off again when the last bead is poured.
    diy::enableOn<sl::PositionConstraint>(bottle, true);
    startRoutine("enable_drag_shishi");
}

// Nothing in this routine ends the step: the pouring script does so itself by calling move_came2
// by name.
sl::Routine DiyScene::enable_drag_shishi() {
    co_await sl::waitSeconds(1);
    if (sl::Component* pour = componentNamed(*items[5], "drag_shishiDiy"))
        pour->setEnabled(true);
}

// --- Item 7: fluid bottle ----------------------------------------------------------------------

void DiyScene::enable_fluid() {
    sl::tween::rotateLocal(items[6]->transform(), {150, 80, -3}, 0.3f).ease(sl::Ease::Linear);
    // The cap is the first child of the item's first child; clickFluid looks it up by the same
    // path, so the order of children in the scene matters.
    if (sl::Transform* bottle = items[6]->transform().child(0))
        if (sl::Transform* cap = bottle->child(0))
            diy::setTappable(cap->gameObject(), true);
    move_came1();
}

void DiyScene::clickFluid() {
    // The cap stops taking taps here, so that a second playBlend cannot run against the first.
    if (sl::Transform* bottle = items[6]->transform().child(0))
        if (sl::Transform* cap = bottle->child(0))
            diy::setCollider(cap->gameObject(), false);
    startRoutine("playBlend");
    diy::enableOn<sl::FluidEmitter>(*emitter, true);
    waterPart->play();
    waterS->play();
}

// Swells the bottle's blend shape and lets it shrink again. Each half has 20 steps of 0.03 s, so
// with the 0.1 s pause it takes about 1.3 s, and the last weight set is 5.
sl::Routine DiyScene::playBlend() {
    sl::Transform* bottleTransform = items[6]->transform().child(0);
    if (!bottleTransform) {
        sl::log::warning("DiyScene.playBlend: the fluid bottle has no mesh child");
        co_return;
    }
    sl::GameObject& bottle = bottleTransform->gameObject();
    for (int w = 0; w <= 95; w += 5) {
        diy::setBlend(bottle, static_cast<float>(w));
        co_await sl::waitSeconds(0.03f);
    }
    co_await sl::waitSeconds(0.1f);
    // The material changes between the two halves, while the shape is held at weight 95.
    if (auto* mesh = bottle.getComponent<sl::SkinnedMeshRenderer>())
        mesh->setSharedMaterial(foamMat);
    for (int w = 100; w >= 5; w -= 5) {
        diy::setBlend(bottle, static_cast<float>(w));
        co_await sl::waitSeconds(0.03f);
    }
    startRoutine("moveObjj3");
}

sl::Routine DiyScene::moveObjj3() {
    co_await sl::waitSeconds(1);
    sl::tween::moveLocal(items[6]->transform(), {-0.19f, 2.65f, 90}, kCarry).ease(sl::Ease::Linear);
    move_came2();
}

// --- Item 8: unicorn box ------------------------------------------------------------------------

void DiyScene::enable_uniBtn() {
    diy::setTappable(*uniCoverBtn, true);
    move_came1();
}

void DiyScene::click_uniBtn() {
    diy::setCollider(*uniCoverBtn, false);
    sl::TweenPreset::playOn(*uniCoverBtn);
    sl::TweenPreset::playOn(sl::findChecked("dabbi unicorn"));
    startRoutine("drop_items");
    click2->play();
}

sl::Routine DiyScene::drop_items() {
    co_await sl::waitSeconds(1.2f);
    sl::GameObject* base = sl::find("baseUni");
    // The count is taken once, because childCount shrinks as pieces leave. Without baseUni it is
    // 0: nothing drops, but the box still leaves and the step ends.
    int n = base ? base->transform().childCount() : 0;
    for (int i = 0; i < n; ++i) {
        // Always the first child, since each reparented piece leaves the list and the next one
        // moves up. With three pieces, an index of i would take the first and third and miss the
        // second.
        sl::Transform* first = base->transform().child(0);
        if (!first)
            break;
        sl::GameObject& piece = first->gameObject();
        piece.addComponent<sl::Rigidbody>();
        piece.addComponent<sl::BoxCollider>();
        co_await sl::waitSeconds(0.05f);
        diy::reparent(piece, *bowl);
    }
    sl::tween::moveLocal(items[7]->transform(), {0.43f, 2.16f, -90}, kCarry).ease(sl::Ease::Linear);
    move_came2();
}
