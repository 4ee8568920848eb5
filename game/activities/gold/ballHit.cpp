/*
 * Takes each ball through touch, squash and fall. Update claims the ball under the pointer and
 * starts a routine that does the rest, so several balls can be at different stages together. The
 * tag marks a claimed ball, and the class-wide count rises only when a ball is dropped, not when
 * it is touched.
 */
#include "game/activities/gold/ballHit.h"

#include "game/activities/gold/gold_pieces.h"
#include "game/activities/gold/pointer_ray.h"
#include "platform/visual/particle_system.h"
#include "platform/visual/renderers.h"
#include "platform/tween/tween.h"

namespace {

void setSquash(sl::GameObject& object, float weight) {
    if (auto* skin = object.getComponent<sl::SkinnedMeshRenderer>())
        skin->setBlendShapeWeight(0, weight);
}

}  // namespace

void ballHit::describe(sl::ClassBuilder<ballHit>& c) {
    SL_BIND(c, ballS);
    SL_BIND(c, hitParent);
}

void ballHit::Awake() {
    // The count is shared by the class, so it is reset here to keep an earlier scene's total from
    // carrying over.
    countball = 0;
}

void ballHit::Update() {
    if (!sl::Input::getMouseButton(0))
        return;
    sl::GameObject* ball = gold::objectUnderPointer();
    if (!ball || !ball->compareTag("ball"))
        return;
    startRoutine(squash(sl::Ref<sl::GameObject>(ball)));
    ball->transform().setParent(&hitParent->transform());
    // The new tag fails the "ball" test above, so holding the finger on the same ball does not
    // start a second squash.
    ball->setTag("hitball");
    gold::lightHaptic();
}

sl::Routine ballHit::squash(sl::Ref<sl::GameObject> ball) {
    if (sl::Transform* sparkles = ball->transform().child(1))
        if (auto* particles = sparkles->gameObject().getComponent<sl::ParticleSystem>())
            particles->play();
    gold::playUnlessPlaying(ballS.get());
    // The loop test sees 0, 11, 22 and so on to 99, which makes ten passes; the last one sets 109
    // and leaves 110, ending the loop.
    for (int weight = 0; weight < 100;) {
        weight += 10;
        setSquash(*ball, static_cast<float>(weight));
        if (sl::Transform* inner = ball->transform().child(0))
            setSquash(inner->gameObject(), static_cast<float>(weight));
        weight += 1;
        co_await sl::nextFrame();
    }
    co_await sl::waitSeconds(0.2f);
    // The ball may have been destroyed during the wait; it is then neither dropped nor counted.
    if (sl::GameObject* b = ball.get()) {
        gold::dropPiece(*b);
        // The delay lets the ball fall for 0.2 s before it starts to shrink.
        sl::tween::scale(b->transform(), sl::Vec3{0.3f, 0.3f, 0.4f}, 0.5f).delay(0.2f);
        ++countball;
    }
}

SL_REGISTER(ballHit);
