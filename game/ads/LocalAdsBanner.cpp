#include "game/ads/LocalAdsBanner.h"

void LocalAdsBanner::describe(sl::ClassBuilder<LocalAdsBanner>& c) {
    c.inherit<HouseAdScript>();
    c.field("gameLink", &LocalAdsBanner::gameLink);
}
static const bool registered = sl::registerClass<LocalAdsBanner>("LocalAdsBanner");

void LocalAdsBanner::OnEnable() {
    LoadAD();
}
