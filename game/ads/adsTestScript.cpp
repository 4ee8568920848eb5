/*
 * Binds the panel's handlers by name, the empty ones included. reward() uses _Reward without a
 * check, so the scene must set it.
 */
#include "game/ads/adsTestScript.h"

void adsTestScript::describe(sl::ClassBuilder<adsTestScript>& c) {
    SL_BIND(c, _Reward);
    SL_BIND(c, showbanner);
    SL_BIND(c, hidebaner);
    SL_BIND(c, showinterstitial);
    SL_BIND(c, showrewarded);
    SL_BIND(c, reward);
}

void adsTestScript::reward() {
    _Reward->setActive(false);
}

SL_REGISTER(adsTestScript);
