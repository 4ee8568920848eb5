/*
 * Gives the slime its carried look each time the object is enabled and tints its current material
 * from the colour buttons; the lookup and camera handlers come from the base class.
 */
#include "game/activities/freeplay/SlimePookingManager.h"

#include "game/activities/freeplay/slime_play_controls.h"
#include "game/audio/ActivitySoundManagers.h"
#include "platform/visual/renderers.h"

using namespace sl;

void SlimePookingManager::describe(ClassBuilder<SlimePookingManager>& c) {
    c.inherit<SlimePlayManager>();
    SL_BIND(c, OnClickBtnColor);
}

void SlimePookingManager::OnEnable() {
    if (auto look = entryLook())
        applyLook(slime ? slime->getComponent<Renderer>() : nullptr, *look);
}

void SlimePookingManager::OnClickBtnColor() {
    auto colour = pressedButtonColour(who());
    if (!colour)
        return;
    // The click sound is optional: without a live sound manager the slime is still recoloured.
    if (AxietyTarvoSoundManager* sounds = AxietyTarvoSoundManager::instance.live())
        sounds->PlaySingle(sounds->click);
    if (Renderer* r = slime ? slime->getComponent<Renderer>() : nullptr)
        r->material()->color = *colour;
}

SL_REGISTER(SlimePookingManager);
