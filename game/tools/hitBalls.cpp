/*
 * Turns a held touch on a ball into a burst and then a drop. Update starts the burst and the
 * shrink; the tween's completion calls createOne and destroys the ball, so the drop appears only
 * after the shrink. Nothing is stored between the two but the references captured by the
 * completion.
 */
#include "game/tools/hitBalls.h"

#include "game/slime/scene_lookup.h"
#include "game/tools/piece_release.h"
#include "game/tools/touch_ray.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"
#include "platform/visual/renderers.h"

namespace {

constexpr float kReach = 100.0f;

}  // namespace

void hitBalls::describe(sl::ClassBuilder<hitBalls>& c) {
    SL_BIND(c, hitpart);
    SL_BIND(c, drop);
}

void hitBalls::Update() {
    if (!sl::Input::getMouseButton(0))
        return;
    sl::GameObject* ball = tools::objectUnderTouch(kReach);
    if (!ball || !ball->compareTag("balls"))
        return;
    // The shrink spans several frames and Update casts its ray in each held one, so a live
    // collider would start a second burst on the same ball.
    if (auto* collider = ball->getComponent<sl::Collider>())
        collider->setEnabled(false);
    sl::GameObject* burst = tools::shownCopy(*hitpart);
    auto* ballSkin = ball->getComponent<sl::SkinnedMeshRenderer>();
    auto* burstRenderer = burst->getComponent<sl::Renderer>();
    if (ballSkin && burstRenderer && ballSkin->sharedMaterial())
        burstRenderer->setSharedMaterial(ballSkin->sharedMaterial());
    burst->transform().setParent(&ball->transform());
    // Set after the parenting, which keeps the world pose: zero then means the ball's own origin.
    burst->transform().setLocalPosition({0, 0, 0});

    // The completion runs 0.15 s later, when the script, the burst or the ball may be gone, so it
    // holds references and tests them instead of keeping raw pointers.
    sl::Ref<hitBalls> self(this);
    sl::Ref<sl::GameObject> burstRef(burst), ballRef(ball);
    sl::tween::scale(ball->transform(), sl::Vec3{0.8f, 0.8f, 0.8f}, 0.15f)
        .ease(sl::Ease::InOutBack)
        .onComplete([self, burstRef, ballRef] {
            // The drop comes before the destroy because createOne reads the ball's position and
            // material.
            if (hitBalls* script = self.get())
                script->createOne(burstRef.get(), ballRef.get());
            if (sl::GameObject* burstBall = ballRef.get())
                sl::destroy(burstBall);
        });
    slime::playSound("balon_s");
    sl::App::haptic(sl::HapticKind::Medium);
}

void hitBalls::createOne(sl::GameObject*, sl::GameObject* hitObj) {
    if (!hitObj)
        return;
    sl::GameObject* copy = tools::shownCopy(*drop);
    blend_val = 0;
    copy->transform().setPosition(hitObj->transform().position());
    copy->transform().setParent(&sl::findChecked("balls_pe").transform());
    auto* from = hitObj->getComponent<sl::Renderer>();
    auto* to = copy->getComponent<sl::Renderer>();
    if (from && to && from->sharedMaterial())
        to->setSharedMaterial(from->sharedMaterial());
    // Read after the parenting, so it is the depth within "balls_pe"; the slide changes x and y
    // and keeps this z.
    const float z = copy->transform().localPosition().z;
    sl::tween::moveLocal(copy->transform(), {0.55f, 1.32f, z}, 0.4f).ease(sl::Ease::Linear);
}

SL_REGISTER(hitBalls);
