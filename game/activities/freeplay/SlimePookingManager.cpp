#include "game/activities/freeplay/SlimePookingManager.h"

#include "game/activities/freeplay/carried_look.h"
#include "game/activities/freeplay/slime_play_controls.h"
#include "game/audio/ActivitySoundManagers.h"
#include "platform/visual/renderers.h"

using namespace sl;

void SlimePookingManager::describe(ClassBuilder<SlimePookingManager>& c) {
    SL_BIND(c, slime);
    SL_BIND(c, mycolors);
    SL_BIND(c, glaxy);
    SL_BIND(c, unicorn);
    SL_BIND(c, goldMat);
    SL_BIND(c, rainbow);
    SL_BIND(c, OnClickBtnAngle1);
    SL_BIND(c, OnClickBtnAngle2);
    SL_BIND(c, OnClickBtnColor);
}

void SlimePookingManager::OnEnable() {
    const CarriedLooks looks{goldMat, unicorn, glaxy, rainbow, mycolors};
    if (auto look = carriedLook(looks, GoldRule::AfterOrigin, "SlimePookingManager"))
        applyLook(slime ? slime->getComponent<Renderer>() : nullptr, *look);
}

void SlimePookingManager::OnClickBtnAngle1() {
    playCameraAngle("Cam1", "SlimePookingManager");
}

void SlimePookingManager::OnClickBtnAngle2() {
    playCameraAngle("Cam2", "SlimePookingManager");
    makeInteractable("BtnAngle1", "SlimePookingManager");
}

void SlimePookingManager::OnClickBtnColor() {
    auto colour = pressedButtonColour("SlimePookingManager");
    if (!colour)
        return;
    if (AxietyTarvoSoundManager* sounds = AxietyTarvoSoundManager::instance.live())
        sounds->PlaySingle(sounds->click);
    if (Renderer* r = slime ? slime->getComponent<Renderer>() : nullptr)
        r->material()->color = *colour;
}

SL_REGISTER(SlimePookingManager);
