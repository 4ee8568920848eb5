/*
 * Holds the camera handlers and the entry lookup common to its subclasses, passing each helper the
 * name given at construction.
 */
#include "game/activities/freeplay/SlimePlayManager.h"

#include "game/activities/freeplay/slime_play_controls.h"

void SlimePlayManager::describe(sl::ClassBuilder<SlimePlayManager>& c) {
    SL_BIND(c, slime);
    SL_BIND(c, mycolors);
    SL_BIND(c, glaxy);
    SL_BIND(c, unicorn);
    SL_BIND(c, goldMat);
    SL_BIND(c, rainbow);
    SL_BIND(c, OnClickBtnAngle1);
    SL_BIND(c, OnClickBtnAngle2);
}

void SlimePlayManager::OnClickBtnAngle1() {
    playCameraAngle("Cam1", who_);
}

void SlimePlayManager::OnClickBtnAngle2() {
    playCameraAngle("Cam2", who_);
    makeInteractable("BtnAngle1", who_);
}

std::optional<CarriedLook> SlimePlayManager::entryLook() const {
    // The order of the braces matters: unicorn and glaxy have the same type, so swapping them
    // would still compile.
    return carriedLook({goldMat, unicorn, glaxy, rainbow, mycolors}, GoldRule::AfterOrigin, who_);
}
