// The same house advert as LocalAdsShuffler, for a second rotation on one
// screen: set up once per object, when it is first loaded, under the key in
// _prefid.
#pragma once

#include "game/ads/LocalAdsShuffler.h"

class LocalAdsShuffler2 : public LocalAdsShuffler {
public:
    static void describe(sl::ClassBuilder<LocalAdsShuffler2>& c) { c.inherit<LocalAdsShuffler>(); }
};
