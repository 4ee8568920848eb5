// Home to the main menu.
#pragma once

#include "platform/script.h"

class clrHome : public sl::Script {
public:
    static void describe(sl::ClassBuilder<clrHome>& c);
    void click_home();
};
