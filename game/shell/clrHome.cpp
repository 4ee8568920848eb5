/*
 * Leaves for the main menu after clearing the replay flag, which outlives the scene, and starting
 * the music.
 */
#include "game/shell/clrHome.h"

#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"

using namespace sl;

void clrHome::describe(ClassBuilder<clrHome>& c) {
    SL_BIND(c, click_home);
}

void clrHome::click_home() {
    GameManager2_new::Instance().scene_complete = false;
    playBackgroundMusic();
    Scenes::load("main_menu_s");
}

SL_REGISTER(clrHome);
