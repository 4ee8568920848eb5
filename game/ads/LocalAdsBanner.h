// A house-advert banner that moves to the next picture every time it is enabled (index key
// "AdsBanner").
#pragma once

#include <string>

#include "game/ads/HouseAdScript.h"

class LocalAdsBanner : public HouseAdScript {
public:
    static void describe(sl::ClassBuilder<LocalAdsBanner>& c);

    sl::List<std::string> gameLink;
    void OnEnable() override;

protected:
    std::string indexKey() const override { return "AdsBanner"; }
    const sl::List<std::string>& storeLinks() const override { return gameLink; }
};
