// A colour slot of classic scene 5. In activity 1, once the twelve slots
// are filled, its toolkit button sends click_item with the slot's colour:
// the slot splashes in that colour, wobbles for a second if it has a
// wobble, stops taking taps and pays one flying coin.
#pragma once

#include "platform/script.h"

class change_sp : public sl::Script {
public:
    static void describe(sl::ClassBuilder<change_sp>& c);

    sl::Ref<sl::GameObject> scene5;  // the object holding scene5_s
    int a = 0;                       // the slot's colour

    void click_item(int itm);
};
