#include "game/ads/HideBanner.h"

#include "game/ads/AdsHandler.h"

void HideBanner::describe(sl::ClassBuilder<HideBanner>&) {}
static const bool registered = sl::registerClass<HideBanner>("HideBanner");

void HideBanner::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void HideBanner::OnDisable() {
    AdsHandler::Instance().ShowBanner();
}
