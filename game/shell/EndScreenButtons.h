// The end panel's buttons: home, replay in the finished state, restart.
#pragma once

#include "platform/script.h"

// Replays the cosmetic scene the slime came from, opening it finished.
class replay_script : public sl::Script {
public:
    static void describe(sl::ClassBuilder<replay_script>& c);
    void replay();
    void reset1();
};

// Home to the main menu.
class clrHome : public sl::Script {
public:
    static void describe(sl::ClassBuilder<clrHome>& c);
    void click_home();
};

// Home from the pop-it scene, straight to the selection screen.
class backtohomefrompopit : public sl::Script {
public:
    static void describe(sl::ClassBuilder<backtohomefrompopit>& c);
    void home();
};

// Plays the sound manager's background music, if there is a manager.
void playBackgroundMusic();
