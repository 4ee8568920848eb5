#include "game/slime/sim/DecorationSpawner.h"

void DecorationSpawner::describe(sl::ClassBuilder<DecorationSpawner>& c) {
    SL_BIND(c, fill);
    SL_BIND(c, maxPieces);
}

SL_REGISTER(DecorationSpawner);
