/*
 * Runs a cut from drag distance to ending: onDrag turns the distance from startPos into a weight
 * and shows it, everyFrame compares that weight with the threshold, and finishCut plays the ending
 * of the tool in question. The weight is a class-wide value held by reference, so the shared code
 * works on whichever value the constructor passed.
 */
#include "game/tools/CutDrag.h"

#include "game/slime/scene_lookup.h"
#include "game/tools/ObjectLimitRoller.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/visual/renderers.h"

namespace {

// Blend weight per world unit: the knife's 85 is reached about 2.83 units from the start, the
// peel's 55 at about 1.83.
constexpr float kWeightPerUnit = 30.0f;

void removeOwnBox(sl::GameObject& object) {
    if (auto* box = object.getComponent<sl::BoxCollider>())
        sl::destroy(box);
}

void disableClamp(sl::GameObject& object) {
    if (auto* clamp = object.getComponent<ObjectLimitRoller>())
        clamp->setEnabled(false);
}

}  // namespace

void CutDrag::Start() {
    startPos = transform().position();
    stopIt = true;
    // The value is shared by the class, so a 90 left by an earlier knife would otherwise pass the
    // threshold before any drag.
    blendVal_ = 0;
}

void CutDrag::setCutWeight(float weight) {
    if (sl::GameObject* base = base1.get()) {
        if (auto* skin = base->getComponent<sl::SkinnedMeshRenderer>())
            skin->setBlendShapeWeight(0, weight);
    }
}

void CutDrag::onDrag() {
    blendVal_ = kWeightPerUnit * sl::length(transform().position() - startPos);
    setCutWeight(blendVal_);
    if (transform().hasChanged) {
        slime::playUnlessPlaying("cutS");
        transform().hasChanged = false;
    } else {
        slime::stopSound("cutS");
    }
}

void CutDrag::everyFrame() {
    if (blendVal_ < finishAt_ || !stopIt)
        return;
    // Cleared before the ending runs, so later calls return above even while the weight stays past
    // the threshold.
    stopIt = false;
    finishCut();
}

// --- drag_knife2 ----------------------------------------------------------------

void drag_knife2::describe(sl::ClassBuilder<drag_knife2>& c) {
    describeCut(c);
    SL_BIND(c, base2Obj);
}

void drag_knife2::onRelease() {
    if (targetIsOwn())
        slime::stopSound("cutS");
}

void drag_knife2::finishCut() {
    setEnabled(false);
    // Disabled before the tween starts, so the clamp is not active while the tool travels to local
    // z -20.
    disableClamp(gameObject());
    removeOwnBox(gameObject());
    slime::stopSound("cutS");
    sl::tween::moveLocalZ(transform(), -20, 0.5f).ease(sl::Ease::Linear);
    if (sl::GameObject* cut = base2Obj.get())
        cut->setActive(true);
    if (base1) {
        setCutWeight(100);
        base1->setActive(false);
    }
    if (sl::GameObject* hint = ind4.get())
        hint->setActive(true);
}

// --- drag_alovera ---------------------------------------------------------------

void drag_alovera::describe(sl::ClassBuilder<drag_alovera>& c) {
    describeCut(c);
    SL_BIND(c, knife3);
    SL_BIND(c, knifeBtn);
}

void drag_alovera::onRelease() {
    slime::stopSound("cutS");
}

void drag_alovera::finishCut() {
    disableClamp(gameObject());
    removeOwnBox(gameObject());
    // The peel's base slides away and stays active, where the knife's ending hides it.
    if (sl::GameObject* base = base1.get())
        sl::tween::moveLocalX(base->transform(), -60, 0.5f).ease(sl::Ease::Linear);
    if (sl::GameObject* knife = knife3.get())
        sl::tween::moveLocalZ(knife->transform(), -0.27f, 0.5f).ease(sl::Ease::Linear);
    setEnabled(false);
    if (sl::GameObject* button = knifeBtn.get())
        button->setActive(true);
    slime::stopSound("cutS");
    if (sl::GameObject* hint = ind4.get())
        hint->setActive(false);
}

SL_REGISTER(drag_knife2);
SL_REGISTER(drag_alovera);
