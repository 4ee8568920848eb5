#include "game/ads/adsTestScript.h"

void adsTestScript::describe(sl::ClassBuilder<adsTestScript>& c) {
    c.field("_Reward", &adsTestScript::_Reward);
    c.method("showbanner", &adsTestScript::showbanner);
    c.method("hidebaner", &adsTestScript::hidebaner);
    c.method("showinterstitial", &adsTestScript::showinterstitial);
    c.method("showrewarded", &adsTestScript::showrewarded);
    c.method("reward", &adsTestScript::reward);
}
static const bool registered = sl::registerClass<adsTestScript>("adsTestScript");

void adsTestScript::reward() {
    _Reward->setActive(false);
}
