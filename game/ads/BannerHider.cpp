#include "game/ads/BannerHider.h"

#include "game/ads/AdsHandler.h"

void BannerHider::describe(sl::ClassBuilder<BannerHider>&) {}
static const bool registered = sl::registerClass<BannerHider>("BannerHider");

void BannerHider::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void BannerHider::OnDisable() {
    AdsHandler::Instance().ShowBanner();
}
