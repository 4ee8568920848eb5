#include "game/activities/diy/DiyScene.h"

void DiyScene::describe(sl::ClassBuilder<DiyScene>& c) {
    c.field("canvas", &DiyScene::canvas);
}

static const bool registered = sl::registerClass<DiyScene>("DiyScene");
