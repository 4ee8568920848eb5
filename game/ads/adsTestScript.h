// A test panel's advert buttons. Only reward() acts: it hides _Reward; the
// other buttons are placeholders and do nothing.
#pragma once

#include "platform/script.h"

class adsTestScript : public sl::Script {
public:
    static void describe(sl::ClassBuilder<adsTestScript>& c);

    sl::Ref<sl::GameObject> _Reward;

    void showbanner() {}
    void hidebaner() {}
    void showinterstitial() {}
    void showrewarded() {}
    void reward();
};
