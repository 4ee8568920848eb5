/*
 * Cuts one slice per trigger entry: it is dropped, pushed, moved under hitParent and re-tagged
 * before the counter rises, so countlipstick grows by one for each slice cut.
 */
#include "game/activities/gold/hitlipstick.h"

#include "game/activities/gold/gold_pieces.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

void hitlipstick::describe(sl::ClassBuilder<hitlipstick>& c) {
    SL_BIND(c, hitParent);
    SL_BIND(c, cutS);
}

void hitlipstick::OnTriggerEnter(sl::Collider* other) {
    if (!other || !other->gameObject().compareTag("lipstick"))
        return;
    sl::GameObject& slice = other->gameObject();
    gold::dropPiece(slice).addImpulse({2, 2, 0});
    // Shrinking ends 0.7 s after the cut, while the slice is already falling.
    sl::tween::scale(slice.transform(), 0.4f, 0.5f).delay(0.2f);
    slice.transform().setParent(&hitParent->transform());
    slice.setTag("hitlipstick");
    ++countlipstick;
    gold::playUnlessPlaying(cutS.get());
    gold::lightHaptic();
}

SL_REGISTER(hitlipstick);
