// The main menu: play leads to the activity selection, the privacy button
// opens the policy page, the back key quits.
#pragma once

#include "platform/script.h"

class main_menu : public sl::Script {
public:
    static void describe(sl::ClassBuilder<main_menu>& c);

    void Awake() override;
    void Update() override;

    void next1();
    sl::Routine click_play();
    sl::Routine click_policy();
};
