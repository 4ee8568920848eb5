/*
 * Applies one tapped colour to a slot and reports it to the scene's controller, the shared splash
 * counter and the sound player. The controller is fetched first, so a missing one throws before
 * the slot's look changes.
 */
#include "game/activities/classic/change_sp.h"

#include "game/activities/classic/classic_steps.h"
#include "game/activities/classic/scene5_s.h"
#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"

using namespace sl;

void change_sp::describe(ClassBuilder<change_sp>& c) {
    SL_BIND(c, scene5);
    SL_BIND(c, a);
    SL_BIND(c, click_item);
}

void change_sp::click_item(int itm) {
    a = itm;
    scene5_s* controller = scene5->getComponent<scene5_s>();
    if (!controller)
        throw MissingReference("no scene5_s on \"" + scene5->name() + "\"");
    // Colours count from 1, so colour 3 takes splash[2].
    classic::setSprite(gameObject(), controller->splash[itm - 1]);
    classic::wobbleThenRemove(gameObject(), 1);
    controller->create_one();
    classic::setColliderEnabled(gameObject(), false);
    GameManager::Instance().count_splash += 1;
    playManagerClip(&SoundManager1::splash);
}

SL_REGISTER(change_sp);
