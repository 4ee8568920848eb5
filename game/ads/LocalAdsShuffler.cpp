/*
 * Runs the inherited rotation from Awake, with count as the guard: it goes from 0 to 1, and a
 * count already nonzero skips the set-up.
 */
#include "game/ads/LocalAdsShuffler.h"

void LocalAdsShuffler::describe(sl::ClassBuilder<LocalAdsShuffler>& c) {
    c.inherit<HouseAdScript>();
    SL_BIND(c, linksAndroid);
    SL_BIND(c, linkIOS);
    SL_BIND(c, _prefid);
}

void LocalAdsShuffler::Awake() {
    if (count == 0) {
        LoadAD();
        count += 1;
    }
}

SL_REGISTER(LocalAdsShuffler);
