#include "game/ads/LocalAds.h"

void LocalAds::describe(sl::ClassBuilder<LocalAds>& c) {
    c.inherit<HouseAdScript>();
    c.field("linksAndroid", &LocalAds::linksAndroid);
    c.field("linkIOS", &LocalAds::linkIOS);
}
static const bool registered = sl::registerClass<LocalAds>("LocalAds");

void LocalAds::Start() {
    LoadAD();
}
