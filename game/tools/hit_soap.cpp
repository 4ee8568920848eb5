/*
 * Handles a cut piece when it enters the trigger. The tag test skips other colliders and pieces
 * already cut; the sound may be absent without affecting the count.
 */
#include "game/tools/hit_soap.h"

#include "game/tools/item_counters.h"
#include "game/tools/piece_release.h"

void hit_soap::describe(sl::ClassBuilder<hit_soap>& c) {
    SL_BIND(c, audioSource);
}

void hit_soap::OnTriggerEnter(sl::Collider* other) {
    sl::GameObject& soap = other->gameObject();
    if (!soap.compareTag("soap"))
        return;
    // A missing "bowl" ends the callback here, so the piece keeps its tag and is not counted.
    tools::moveUnder(soap, "bowl");
    soap.setTag("hitsoap");
    tools::dropUnderGravity(soap);
    CosmeticCounters::SoapPiece += 1;
    if (sl::AudioSource* sound = audioSource.get())
        sound->play();
    sl::App::haptic(sl::HapticKind::Light);
}

SL_REGISTER(hit_soap);
