// Home from the pop-it scene, straight to the selection screen.
#pragma once

#include "platform/script.h"

class backtohomefrompopit : public sl::Script {
public:
    static void describe(sl::ClassBuilder<backtohomefrompopit>& c);
    void home();
};
