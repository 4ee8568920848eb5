#include "game/ads/RemoevBannerOnAwake.h"

#include "game/ads/AdsHandler.h"

void RemoevBannerOnAwake::describe(sl::ClassBuilder<RemoevBannerOnAwake>&) {}
static const bool registered = sl::registerClass<RemoevBannerOnAwake>("RemoevBannerOnAwake");

void RemoevBannerOnAwake::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void RemoevBannerOnAwake::OnDisable() {
    AdsHandler::Instance().ShowBanner();
}
