#include "game/ads/InitializePlaymakerAds.h"

void InitializePlaymakerAds::describe(sl::ClassBuilder<InitializePlaymakerAds>&) {}
static const bool registered = sl::registerClass<InitializePlaymakerAds>("InitializePlaymakerAds");
