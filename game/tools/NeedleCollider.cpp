/*
 * Shared trigger handler for both needles; each derived class passes its own counter and sound to
 * the base.
 */
#include "game/tools/NeedleCollider.h"

#include "game/slime/scene_lookup.h"
#include "game/tools/piece_release.h"

namespace {

constexpr float kKnockForce = 50.0f;

}  // namespace

void NeedleCollider::OnTriggerEnter(sl::Collider* other) {
    sl::GameObject& piece = other->gameObject();
    if (!piece.compareTag("facep"))
        return;
    sl::Rigidbody* body = tools::dropUnderGravity(piece);
    // With the tag changed, a second contact fails the test above, so a piece counts once.
    piece.setTag("slime_p");
    tools::moveUnder(piece, "bowl");
    if (body)
        body->addForce(sl::Vec3::right() * kKnockForce);
    slime::playSound(sound_);
    counter_ += 1;
    sl::App::haptic(sl::HapticKind::Light);
}

SL_REGISTER(needle_1_col);
SL_REGISTER(needle_2_col);
