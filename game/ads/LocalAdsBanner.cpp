/*
 * Hooks the inherited LoadAD to OnEnable, which saves the new index each time.
 */
#include "game/ads/LocalAdsBanner.h"

void LocalAdsBanner::describe(sl::ClassBuilder<LocalAdsBanner>& c) {
    c.inherit<HouseAdScript>();
    SL_BIND(c, gameLink);
}

void LocalAdsBanner::OnEnable() {
    LoadAD();
}

SL_REGISTER(LocalAdsBanner);
