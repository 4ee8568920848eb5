/*
 * Removes the banner on each enable, with no matching disable step.
 */
#include "game/ads/bannerworktest.h"

#include "game/ads/AdsHandler.h"

void bannerworktest::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}

SL_REGISTER(bannerworktest);
