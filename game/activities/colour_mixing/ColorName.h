// The name of a colour button's paint ("Red", "Yellow"...), which the
// puzzle joins into the answer it compares with the level's finalString.
#pragma once

#include <string>

#include "platform/script.h"

class ColorName : public sl::Script {
public:
    static void describe(sl::ClassBuilder<ColorName>& c);

    std::string colorName;
};
