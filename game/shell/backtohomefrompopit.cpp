/*
 * Binds home, which loads the selection scene directly without changing shared state.
 */
#include "game/shell/backtohomefrompopit.h"


using namespace sl;

void backtohomefrompopit::describe(ClassBuilder<backtohomefrompopit>& c) {
    SL_BIND(c, home);
}

void backtohomefrompopit::home() {
    Scenes::load("selection_scene");
}

SL_REGISTER(backtohomefrompopit);
