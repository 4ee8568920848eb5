/*
 * Turns held touches or a held mouse button into rays and pops the tagged bubbles they hit. Update
 * collects the screen points, popUnder tests one point and starts the animation, and pop runs on
 * over later frames. The collider is the only record that a bubble is spent, so switching it back
 * on would make the bubble poppable again.
 */
#include "game/activities/freeplay/hitPopIt.h"

#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

using namespace sl;

void hitPopIt::describe(ClassBuilder<hitPopIt>& c) {
    SL_BIND(c, popS);
}

void hitPopIt::Update() {
    const auto& touches = Input::touches();
    bool anyFinger = false;
    for (const Touch& t : touches)
        anyFinger = anyFinger || t.isDown();
    if (!anyFinger && !Input::getMouseButton(0))
        return;
    if (touches.empty()) {
        Vec3 p = Input::mousePosition();
        popUnder({p.x, p.y});
        return;
    }
    for (const Touch& t : touches)
        popUnder(t.position);
}

void hitPopIt::popUnder(Vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    RaycastHit hit;
    if (!Physics::raycast(camera->screenPointToRay({screenPoint.x, screenPoint.y, 0}), hit, kReach))
        return;
    GameObject* bubble = hit.object();
    if (!bubble || !bubble->compareTag("pop"))
        return;
    auto* mesh = bubble->getComponent<SkinnedMeshRenderer>();
    if (!mesh) {
        // Returning before the collider is switched off means this warning repeats on each frame
        // the bubble is pressed.
        log::warning("hitPopIt: \"" + bubble->name() + "\" is tagged pop but has no skinned mesh");
        return;
    }
    startRoutine(pop(Ref<SkinnedMeshRenderer>(mesh)));
    // Switched off in the same call that starts the routine, so a finger still resting here next
    // frame cannot start a second one.
    hit.collider->setEnabled(false);
    if (AudioSource* sound = popS.get())
        sound->play();
}

// One tenth of the way per frame: 0, 11, ..., 99.
Routine hitPopIt::pop(Ref<SkinnedMeshRenderer> bubble) {
    for (int step = 0; step < 10; ++step) {
        // The bubble may be destroyed between frames, so the reference is tested again at each
        // step.
        if (!bubble)
            co_return;
        bubble->setBlendShapeWeight(0, static_cast<float>(step * 11));
        // No wait follows the last step: ten weights need only nine waits.
        if (step < 9)
            co_await nextFrame();
    }
}

SL_REGISTER(hitPopIt);
