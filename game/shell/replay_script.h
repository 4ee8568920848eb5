// Replays the cosmetic scene the slime came from, opening it finished.
#pragma once

#include "platform/script.h"

class replay_script : public sl::Script {
public:
    static void describe(sl::ClassBuilder<replay_script>& c);
    void replay();
    void reset1();
};
