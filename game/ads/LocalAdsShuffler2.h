// The same house advert as LocalAdsShuffler, for a second rotation on one screen: set up once per
// object, when it is first loaded, under the key in _prefid.
#pragma once

#include <string>

#include "game/ads/HouseAdScript.h"

class LocalAdsShuffler2 : public HouseAdScript {
public:
    static void describe(sl::ClassBuilder<LocalAdsShuffler2>& c);

    sl::List<std::string> linksAndroid;
    sl::List<std::string> linkIOS;  // not read
    std::string _prefid;
    void Awake() override;

protected:
    std::string indexKey() const override { return _prefid; }
    const sl::List<std::string>& storeLinks() const override { return linksAndroid; }
};
