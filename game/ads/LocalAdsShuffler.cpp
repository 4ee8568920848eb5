#include "game/ads/LocalAdsShuffler.h"

void LocalAdsShuffler::describe(sl::ClassBuilder<LocalAdsShuffler>& c) {
    c.inherit<HouseAdScript>();
    c.field("linksAndroid", &LocalAdsShuffler::linksAndroid);
    c.field("linkIOS", &LocalAdsShuffler::linkIOS);
    c.field("_prefid", &LocalAdsShuffler::_prefid);
}
static const bool registered = sl::registerClass<LocalAdsShuffler>("LocalAdsShuffler");

void LocalAdsShuffler::Awake() {
    if (count == 0) {
        LoadAD();
        count += 1;
    }
}
