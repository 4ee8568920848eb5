/*
 * Acts on every enable and disable, so the banner is removed again each time the object comes
 * back.
 */
#include "game/ads/RemoevBannerOnAwake.h"

#include "game/ads/AdsHandler.h"

void RemoevBannerOnAwake::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

void RemoevBannerOnAwake::OnDisable() {
    AdsHandler::Instance().ShowBanner();
}

SL_REGISTER(RemoevBannerOnAwake);
