/*
 * Activates SceneObj each time the script is enabled, and never deactivates it.
 */
#include "game/shell/enalbeScene.h"

using namespace sl;

void enalbeScene::describe(ClassBuilder<enalbeScene>& c) {
    SL_BIND(c, SceneObj);
}

void enalbeScene::OnEnable() {
    SceneObj->setActive(true);
}

SL_REGISTER(enalbeScene);
