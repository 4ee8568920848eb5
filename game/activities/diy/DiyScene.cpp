#include "game/activities/diy/DiyScene.h"

void DiyScene::describe(sl::ClassBuilder<DiyScene>& c) {
    SL_BIND(c, canvas);
    SL_BIND(c, ind_rotate);
    SL_BIND(c, ind3);
}

tools::ToolFields DiyScene::toolFields() const {
    tools::ToolFields f;
    f.ind_rotate = ind_rotate.get();
    f.ind3 = ind3.get();
    return f;
}

SL_REGISTER(DiyScene);
