#include "game/activities/freeplay/SlimeStretchManager.h"

#include "game/activities/freeplay/carried_look.h"
#include "game/activities/freeplay/slime_play_controls.h"
#include "game/ads/AdsHandler.h"
#include "game/audio/ActivitySoundManagers.h"
#include "platform/visual/renderers.h"

using namespace sl;

namespace {

Renderer* rendererOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<Renderer>() : nullptr;
}

}  // namespace

void SlimeStretchManager::describe(ClassBuilder<SlimeStretchManager>& c) {
    SL_BIND(c, slime);
    SL_BIND(c, slimeStrech);
    SL_BIND(c, mycolors);
    SL_BIND(c, glaxy);
    SL_BIND(c, unicorn);
    SL_BIND(c, goldMat);
    SL_BIND(c, rainbow);
    SL_BIND(c, OnClickBtnAngle1);
    SL_BIND(c, OnClickBtnAngle2);
    SL_BIND(c, OnClickBtnColor);
    SL_BIND(c, OnClickGoToHome);
}

void SlimeStretchManager::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
    const CarriedLooks looks{goldMat, unicorn, glaxy, rainbow, mycolors};
    if (auto look = carriedLook(looks, GoldRule::AfterOrigin, "SlimeStretchManager")) {
        applyLook(rendererOf(slime), *look);
        applyLook(rendererOf(slimeStrech), *look);
    }
}

void SlimeStretchManager::OnClickBtnAngle1() {
    playCameraAngle("Cam1", "SlimeStretchManager");
}

void SlimeStretchManager::OnClickBtnAngle2() {
    playCameraAngle("Cam2", "SlimeStretchManager");
    makeInteractable("BtnAngle1", "SlimeStretchManager");
}

void SlimeStretchManager::OnClickBtnColor() {
    auto colour = pressedButtonColour("SlimeStretchManager");
    if (!colour)
        return;
    playClick();
    for (Renderer* r : {rendererOf(slime), rendererOf(slimeStrech)})
        if (r)
            r->material()->color = *colour;
}

void SlimeStretchManager::OnClickGoToHome() {
    playClick();
    Scenes::load("selection_scene");
}

void SlimeStretchManager::playClick() {
    if (SlimeStrechActivitySoundManager* sounds = SlimeStrechActivitySoundManager::instance.live())
        sounds->PlayIndependentSound(sounds->click);
}

SL_REGISTER(SlimeStretchManager);
