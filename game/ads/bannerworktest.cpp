#include "game/ads/bannerworktest.h"

#include "game/ads/AdsHandler.h"

void bannerworktest::describe(sl::ClassBuilder<bannerworktest>&) {}
static const bool registered = sl::registerClass<bannerworktest>("bannerworktest");

void bannerworktest::OnEnable() {
    AdsHandler::Instance().RemoveBanner();
}
