// A house advert set up once, when its scene starts (index key "AdsNumber2").
#pragma once

#include <string>

#include "game/ads/HouseAdScript.h"

class LocalAds : public HouseAdScript {
public:
    static void describe(sl::ClassBuilder<LocalAds>& c);

    sl::List<std::string> linksAndroid;
    sl::List<std::string> linkIOS;  // not read
    void Start() override;

protected:
    std::string indexKey() const override { return "AdsNumber2"; }
    const sl::List<std::string>& storeLinks() const override { return linksAndroid; }
};
