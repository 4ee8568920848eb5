/*
 * Runs a repeating chop cycle: cutIt arms the knife, a press seen in Update swings it and disarms,
 * and the delayed reactive frees a piece, advances the knife and arms again. cutalovera is the
 * gate between these steps, and objVal both counts the chops and names the next piece. The last
 * chop sends the tools away and hands over to the controller.
 */
#include "game/tools/aloverScript.h"

#include "game/slime/scene_lookup.h"
#include "game/tools/piece_release.h"
#include "game/tools/tool_controller.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

void aloverScript::describe(sl::ClassBuilder<aloverScript>& c) {
    SL_BIND(c, knife3);
    SL_BIND(c, objP);
    SL_BIND(c, knifeBtn);
    SL_BIND(c, aloveraBase);
    SL_BIND(c, knifeVal);
    SL_BIND(c, newScene);
    SL_BIND(c, cutalovera);
    SL_BIND(c, objVal);
    SL_BIND(c, cutIt);
    SL_BIND(c, stopIt);
    SL_BIND(c, reactive);
}

void aloverScript::Start() {
    cutalovera = false;
    objVal = 0;
}

void aloverScript::cutIt() {
    if (objVal < kPieces)
        cutalovera = true;
}

void aloverScript::stopIt() {
    cutalovera = false;
}

void aloverScript::Update() {
    if (!sl::Input::getMouseButtonDown(0) || !cutalovera)
        return;
    sl::tween::moveLocalX(knife3->transform(), -0.15f, 0.3f);
    // Clearing the gate keeps a second press during the 0.35 s wait from queuing another reactive,
    // unless cutIt arms it again. The wait lets the 0.3 s swing finish before the piece drops.
    cutalovera = false;
    invoke("reactive", 0.35f);
    slime::playSound("cutS");
}

void aloverScript::reactive() {
    if (objVal >= kPieces)
        return;
    objVal += 1;
    sl::Transform& knife = knife3->transform();
    sl::tween::moveLocalX(knife, 0, 0.1f);
    // The step is added to the current local y, so with knifeVal -0.2 a knife at 1.0 ends at 0.8.
    sl::tween::moveLocalY(knife, knife.localPosition().y + knifeVal, 0.1f);
    cutalovera = true;

    const std::string name = "jel" + std::to_string(objVal);
    if (sl::GameObject* piece = sl::find(name)) {
        if (auto* mesh = piece->getComponent<sl::MeshCollider>())
            mesh->setEnabled(true);
        tools::dropUnderGravity(*piece);
        piece->transform().setParent(&objP->transform());
    } else {
        sl::log::warning("aloverScript: no piece \"" + name + "\"");
    }
    slime::stopSound("cutS");

    if (objVal == kPieces) {
        sl::tween::moveLocalZ(knife, 37, 0.5f).ease(sl::Ease::Linear);
        if (sl::GameObject* base = aloveraBase.get())
            sl::tween::moveLocalZ(base->transform(), 37, 0.5f).ease(sl::Ease::Linear);
        tools::setShown(knifeBtn.get(), false);
        if (sl::GameObject* controller = newScene.get())
            tools::callByName(*controller, "move_came2");
        else
            sl::log::warning("aloverScript: no controller newScene to end the step");
        // Undoes the arming done earlier in this same call, so a later press does not swing the
        // departing knife.
        cutalovera = false;
    }
}

SL_REGISTER(aloverScript);
