#include "game/ads/LocalAdsShuffler2.h"

static const bool registered = sl::registerClass<LocalAdsShuffler2>("LocalAdsShuffler2");
