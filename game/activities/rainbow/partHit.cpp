/*
 * Turns particle hits into melt progress, shown through the blend shape and reported to the
 * controller through its lighterComplete flag.
 */
#include "game/activities/rainbow/partHit.h"

#include "game/activities/rainbow/rainbowScene.h"
#include "platform/visual/renderers.h"

using namespace sl;

void partHit::describe(ClassBuilder<partHit>& c) {
    SL_BIND(c, scene);
    SL_BIND(c, colorPart);
    SL_BIND(c, count);
}

void partHit::OnParticleCollision(GameObject* other) {
    rainbowScene* controller = scene.get();
    // With paintVal at 2 only "lipstick2" passes.
    if (!other || !controller ||
        other->name() != "lipstick" + std::to_string(controller->paintVal))
        return;
    auto* lipstick = other->getComponent<SkinnedMeshRenderer>();
    if (!lipstick)
        return;
    if (count < 100)
        count += 1;
    lipstick->setBlendShapeWeight(0, static_cast<float>(count));
    // The flag makes this happen once, though every later hit also passes the test for 10.
    if (count >= 10 && !fluidShown_) {
        fluidShown_ = true;
        if (GameObject* fluid = colorPart.get())
            fluid->setActive(true);
    }
    // The controller reads this when the finger lifts, so the flame may burn on past 91.
    if (count >= 91)
        rainbowScene::lighterComplete = true;
}

SL_REGISTER(partHit);
