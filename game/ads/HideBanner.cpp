/*
 * Passes each enable and disable straight to AdsHandler and keeps no count, so with two such
 * panels open the first to close already asks for the banner.
 */
#include "game/ads/HideBanner.h"

#include "game/ads/AdsHandler.h"

void HideBanner::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void HideBanner::OnDisable() {
    AdsHandler::Instance().ShowBanner();
}

SL_REGISTER(HideBanner);
SL_REGISTER(BannerHider);
SL_REGISTER(RemoevBannerOnAwake);
