// The second selection screen in the activities' end panels: twelve
// follow-up scenes. It records where the slime came from in "unicornval"
// and shows an interstitial on every other launch.
#pragma once

#include "platform/script.h"

class sceneSelection : public sl::Script {
public:
    static void describe(sl::ClassBuilder<sceneSelection>& c);

    void select_scene(int val);
    void select_val();

private:
    sl::Routine advertThenLoad(std::string scene);
};

// The follow-up scene of a button number 1..12, or nullptr.
const char* followUpScene(int val);
