/*
 * Each frame a finger is down, Update takes the object under it and lets its tag choose the push,
 * the sound and the counter, while knock does the shared part: drop, push, move under hitParent,
 * re-tag. An object with another tag is left alone.
 */
#include "game/activities/gold/hitDiamond.h"

#include "game/activities/gold/gold_pieces.h"
#include "game/activities/gold/pointer_ray.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

void hitDiamond::describe(sl::ClassBuilder<hitDiamond>& c) {
    SL_BIND(c, hitDiamondS);
    SL_BIND(c, hitBlushinS);
    SL_BIND(c, hitParent);
}

void hitDiamond::Awake() {
    countDiamond = 0;
    countBlushon = 0;
    countLashes = 0;
}

void hitDiamond::Update() {
    if (!sl::Input::getMouseButton(0))
        return;
    sl::GameObject* piece = gold::objectUnderPointer();
    if (!piece)
        return;
    if (piece->compareTag("diamonds")) {
        knock(*piece, {2, 0, 0}, "hitdiamonds");
        // Only diamonds shrink: after 0.2 s they scale to 0.1 over 0.5 s, so they are small 0.7 s
        // after the hit.
        sl::tween::scale(piece->transform(), 0.1f, 0.5f).delay(0.2f);
        gold::playUnlessPlaying(hitDiamondS.get());
        ++countDiamond;
        gold::lightHaptic();
    } else if (piece->compareTag("lashes")) {
        knock(*piece, {2, 0, 0}, "hitlashes");
        // knock went through dropPiece, which adds a missing body, so getComponent finds one here
        // without a check.
        piece->getComponent<sl::Rigidbody>()->addImpulse({0, 2, 0});
        ++countLashes;
    } else if (piece->compareTag("blushon")) {
        knock(*piece, {10, 0, 0}, "hitblushon");
        piece->getComponent<sl::Rigidbody>()->addImpulse({0, 10, 0});
        ++countBlushon;
        gold::playUnlessPlaying(hitBlushinS.get());
        gold::lightHaptic();
    }
}

void hitDiamond::knock(sl::GameObject& piece, sl::Vec3 push, const char* newTag) {
    gold::dropPiece(piece).addImpulse(push);
    piece.transform().setParent(&hitParent->transform());
    piece.setTag(newTag);
}

SL_REGISTER(hitDiamond);
