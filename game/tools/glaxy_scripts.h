// A marker script of the galaxy scenes' props, with no behaviour: the
// scenes carry it, and nothing reads it.
#pragma once

#include "platform/script.h"

class glaxy_scripts : public sl::Script {
public:
    static void describe(sl::ClassBuilder<glaxy_scripts>&) {}
};
