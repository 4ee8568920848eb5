#include "game/ads/LocalAdsShuffler2.h"

void LocalAdsShuffler2::describe(sl::ClassBuilder<LocalAdsShuffler2>& c) {
    c.inherit<HouseAdScript>();
    c.field("linksAndroid", &LocalAdsShuffler2::linksAndroid);
    c.field("linkIOS", &LocalAdsShuffler2::linkIOS);
    c.field("_prefid", &LocalAdsShuffler2::_prefid);
}
static const bool registered = sl::registerClass<LocalAdsShuffler2>("LocalAdsShuffler2");

void LocalAdsShuffler2::Awake() {
    if (count == 0) {
        LoadAD();
        count += 1;
    }
}
