/*
 * Runs the inherited rotation from Start, so disabling and re-enabling the object keeps its
 * picture.
 */
#include "game/ads/LocalAds.h"

void LocalAds::describe(sl::ClassBuilder<LocalAds>& c) {
    c.inherit<HouseAdScript>();
    SL_BIND(c, linksAndroid);
    SL_BIND(c, linkIOS);
}

void LocalAds::Start() {
    LoadAD();
}

SL_REGISTER(LocalAds);
