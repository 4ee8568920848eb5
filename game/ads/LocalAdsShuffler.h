// A house advert set up once per object, when it is first loaded; the scene names the index key in
// _prefid, so several shufflers can share one rotation.
#pragma once

#include <string>

#include "game/ads/HouseAdScript.h"

class LocalAdsShuffler : public HouseAdScript {
public:
    static void describe(sl::ClassBuilder<LocalAdsShuffler>& c);

    sl::List<std::string> linksAndroid;
    sl::List<std::string> linkIOS;  // not read
    std::string _prefid;
    void Awake() override;

protected:
    std::string indexKey() const override { return _prefid; }
    const sl::List<std::string>& storeLinks() const override { return linksAndroid; }
};
