/*
 * Registers a script that only exposes its sprite list to scenes.
 */
#include "game/tools/MixiSprite.h"

void MixiSprite::describe(sl::ClassBuilder<MixiSprite>& c) {
    SL_BIND(c, MySprites);
}

SL_REGISTER(MixiSprite);
