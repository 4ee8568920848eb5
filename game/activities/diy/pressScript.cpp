/*
 * Runs a press-then-cut cycle over parallel lists that share one index, slimeVal. pressIt arms
 * scaleIt, Update then grows the current piece while the button is held, and pieceIsFlat swaps in
 * the pressed piece with its knife. cutSlime and stopCut switch the animators of that same index
 * on and off. Sound and vibration start with a press or a cut and end in the stop methods or on
 * the mouse release seen by Update.
 */
#include "game/activities/diy/pressScript.h"

#include "game/activities/diy/medium_pulses.h"
#include "game/shell/shell_helpers.h"
#include "platform/input/input.h"
#include "platform/tween/tween_preset.h"
#include "platform/visual/animator.h"

using namespace sl;

void pressScript::describe(ClassBuilder<pressScript>& c) {
    SL_BIND(c, pressBtn);
    SL_BIND(c, cutBtn);
    SL_BIND(c, slimeP);
    SL_BIND(c, knife);
    SL_BIND(c, slime2);
    SL_BIND(c, handle);
    SL_BIND(c, press_S);
    SL_BIND(c, slimeCut);
    SL_BIND(c, scaleIt);
    SL_BIND(c, countVal);
    SL_BIND(c, objVal);
    SL_BIND(c, pressIt);
    SL_BIND(c, stopIt);
    SL_BIND(c, cutSlime);
    SL_BIND(c, stopCut);
    SL_BIND(c, playVibration);
}

// The entry of a list for the current piece, or nullptr with a warning.
static GameObject* pieceEntry(const List<Ref<GameObject>>& list, const char* listName) {
    const int v = pressScript::slimeVal;
    // Covers both an index outside the list and an entry whose object is not there.
    if (!list.has(v) || !list[v].get()) {
        log::warning(std::string("pressScript: no ") + listName + "[" + std::to_string(v) +
                     "]; step skipped");
        return nullptr;
    }
    return list[v].get();
}

static void playUnlessPlaying(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get(); s && !s->isPlaying())
        s->play();
}

static void stopSound(const Ref<AudioSource>& source) {
    if (AudioSource* s = source.get())
        s->stop();
}

void pressScript::Start() {
    scaleIt = false;
    countVal = 0;
    objVal = 1.018638f;
    // The index is static and outlives this object, so each start has to set it back to the first
    // piece.
    slimeVal = 0;
}

void pressScript::Update() {
    if (scaleIt && Input::getMouseButton(0))
        pressOneFrame();
    // Any release silences both sounds and the vibration, whichever button began them; scaleIt is
    // left to stopIt and pieceIsFlat.
    if (Input::getMouseButtonUp(0)) {
        stopSound(press_S);
        stopSound(slimeCut);
        stopRoutine("playVibration");
    }
}

void pressScript::pressIt() {
    scaleIt = true;
    if (GameObject* h = pieceEntry(handle, "handle"))
        TweenPreset::playOn(*h, "rotate1");
    playUnlessPlaying(press_S);
    startVibration();
}

void pressScript::stopIt() {
    scaleIt = false;
    if (GameObject* h = pieceEntry(handle, "handle"))
        TweenPreset::pauseOn(*h);
    stopSound(press_S);
    stopRoutine("playVibration");
}

// One held frame: the piece's children grow until the first reaches objVal.
void pressScript::pressOneFrame() {
    GameObject* piece = pieceEntry(slimeP, "slimeP");
    if (!piece || piece->transform().childCount() == 0) {
        if (piece)
            log::warning("pressScript: the piece \"" + piece->name() + "\" has no parts to press");
        scaleIt = false;
        return;
    }
    Transform& first = *piece->transform().child(0);
    // Only the first child is measured, so all children get the same number of steps. From 1.0,
    // three steps give about 1.015, still below 1.018638, and the fourth gives about 1.020 and
    // ends the press.
    if (first.localScale().x < objVal) {
        for (int i = 0; i < piece->transform().childCount(); ++i) {
            Transform& part = *piece->transform().child(i);
            part.setLocalScale(part.localScale() + Vec3{0.005f, 0.005f, 0.005f});
        }
    }
    // Tested after the growth, so the piece turns flat in the frame that reaches the limit; a
    // piece already that large passes without growing.
    if (first.localScale().x >= objVal)
        pieceIsFlat(*piece);
}

void pressScript::pieceIsFlat(GameObject& piece) {
    scaleIt = false;
    setActiveIfPresent(pressBtn, false, "pressScript");
    setActiveIfPresent(cutBtn, true, "pressScript");
    setActiveAt(knife, slimeVal, true, "pressScript");
    piece.setActive(false);
    setActiveAt(slime2, slimeVal, true, "pressScript");
    // slimeVal stays as it is, because cutting still needs the knife and slime2 entries of this
    // index.
    countVal += 1;
    stopSound(press_S);
}

void pressScript::setCutAnimators(bool enabled) {
    for (const List<Ref<GameObject>>* list : {&knife, &slime2}) {
        GameObject* o = pieceEntry(*list, list == &knife ? "knife" : "slime2");
        if (!o)
            continue;
        if (auto* animator = o->getComponent<Animator>())
            animator->setEnabled(enabled);
        else
            log::warning("pressScript: \"" + o->name() + "\" has no animator");
    }
}

void pressScript::cutSlime() {
    setCutAnimators(true);
    playUnlessPlaying(slimeCut);
    startVibration();
}

void pressScript::stopCut() {
    setCutAnimators(false);
    stopSound(slimeCut);
    stopRoutine("playVibration");
}

void pressScript::startVibration() {
    // Stopping first keeps a repeated press or cut from running two vibrations at once.
    stopRoutine("playVibration");
    startRoutine("playVibration");
}

Routine pressScript::playVibration() {
    return mediumPulses(20, 0.2f);
}

SL_REGISTER(pressScript);
