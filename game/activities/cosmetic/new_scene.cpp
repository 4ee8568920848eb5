#include "game/activities/cosmetic/new_scene.h"

void new_scene::describe(sl::ClassBuilder<new_scene>& c) {
    SL_BIND(c, canvas);
    SL_BIND(c, paintclr);
    SL_BIND(c, paintclr2);
    SL_BIND(c, ind3);
    SL_BIND(c, ind4);
    SL_BIND(c, ind_rotate);
    SL_BIND(c, indCutter);
    SL_BIND(c, knifeBtn);
    SL_BIND(c, mat_colors);
}

tools::ToolFields new_scene::toolFields() const {
    tools::ToolFields f;
    f.paintclr = paintclr.get();
    f.paintclr2 = paintclr2.get();
    f.ind3 = ind3.get();
    f.ind4 = ind4.get();
    f.ind_rotate = ind_rotate.get();
    f.indCutter = indCutter.get();
    f.knifeBtn = knifeBtn.get();
    f.mat_colors = &mat_colors;
    return f;
}

SL_REGISTER(new_scene);
