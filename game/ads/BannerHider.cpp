/*
 * Ties the banner to this object's enabled state through the one AdsHandler instance.
 */
#include "game/ads/BannerHider.h"

#include "game/ads/AdsHandler.h"

void BannerHider::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void BannerHider::OnDisable() {
    AdsHandler::Instance().ShowBanner();
}

SL_REGISTER(BannerHider);
