/*
 * Keeps two objects, slime and slimeStrech, in step: the look applied on enable and every button
 * colour go to both. The lookup and camera handlers come from the base class.
 */
#include "game/activities/freeplay/SlimeStretchManager.h"

#include "game/activities/freeplay/slime_play_controls.h"
#include "game/ads/AdsHandler.h"
#include "game/audio/ActivitySoundManagers.h"
#include "platform/visual/renderers.h"

using namespace sl;

namespace {

// Null when either the object or its renderer is missing.
Renderer* rendererOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<Renderer>() : nullptr;
}

}  // namespace

void SlimeStretchManager::describe(ClassBuilder<SlimeStretchManager>& c) {
    c.inherit<SlimePlayManager>();
    SL_BIND(c, slimeStrech);
    SL_BIND(c, OnClickBtnColor);
    SL_BIND(c, OnClickGoToHome);
}

void SlimeStretchManager::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
    // One lookup serves both objects, so they cannot end up with different looks.
    if (auto look = entryLook()) {
        applyLook(rendererOf(slime), *look);
        applyLook(rendererOf(slimeStrech), *look);
    }
}

void SlimeStretchManager::OnClickBtnColor() {
    auto colour = pressedButtonColour(who());
    if (!colour)
        return;
    playClick();
    // Each renderer is tested on its own, so one missing object does not stop the other from being
    // recoloured.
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
