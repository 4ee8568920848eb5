/*
 * Registers a script that binds no fields and overrides no callbacks.
 */
#include "game/tools/glaxy_scripts.h"

SL_REGISTER(glaxy_scripts);
