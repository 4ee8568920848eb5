/*
 * Registers a script that carries one bound string.
 */
#include "game/activities/colour_mixing/ColorName.h"

void ColorName::describe(sl::ClassBuilder<ColorName>& c) {
    SL_BIND(c, colorName);
}

SL_REGISTER(ColorName);
