#include "game/activities/diy/DiyScene.h"

void DiyScene::describe(sl::ClassBuilder<DiyScene>& c) {
    SL_BIND(c, canvas);
}

SL_REGISTER(DiyScene);
