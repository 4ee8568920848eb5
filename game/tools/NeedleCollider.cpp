#include "game/tools/NeedleCollider.h"

#include "game/slime/scene_lookup.h"
#include "platform/physics/rigidbody.h"

namespace {

constexpr float kKnockForce = 50.0f;

}  // namespace

void NeedleCollider::OnTriggerEnter(sl::Collider* other) {
    sl::GameObject& piece = other->gameObject();
    if (!piece.compareTag("facep"))
        return;
    sl::Rigidbody* body = piece.getComponent<sl::Rigidbody>();
    if (body) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    piece.setTag("slime_p");
    piece.transform().setParent(&slime::requireObject("bowl").transform());
    if (body)
        body->addForce(sl::Vec3::right() * kKnockForce);
    slime::playSound(sound_);
    counter_ += 1;
    sl::App::haptic(sl::HapticKind::Light);
}

SL_REGISTER(needle_1_col);
SL_REGISTER(needle_2_col);
