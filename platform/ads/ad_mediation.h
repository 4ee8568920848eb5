// The advert-mediation platform: banners, interstitials and rewarded videos
// over several networks, and the platform's own consent flag. Results
// (interstitial closed, reward earned) arrive as callbacks on the main
// thread, in a later frame than the call.
#pragma once

#include <functional>

#include "platform/ads/ad_types.h"

namespace sl::ads {

class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual bool isInitialized() const = 0;
    // Starts initialisation; isInitialized() turns true some time later.
    virtual void initialize() = 0;

    virtual bool isUserConsentSet() const = 0;
    virtual void setUserConsent(bool consent) = 0;

    virtual void showBanner(BannerPosition position, BannerType type = BannerType::Adaptive) = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerOnScreen() const = 0;

    // The platform loads interstitials and rewarded videos on its own after
    // initialisation and after each show; these ask for one explicitly.
    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    // onClosed runs when the advert is closed; it never runs when nothing
    // was ready to show.
    virtual void showInterstitial(AdNetwork network, std::function<void()> onClosed = {}) = 0;

    virtual void loadRewardedVideo() = 0;
    virtual bool isRewardedVideoReady() const = 0;
    // onResult(true) when the reward was earned; false when the video was
    // closed early or none was ready.
    virtual void showRewardedVideo(AdNetwork network, std::function<void(bool)> onResult) = 0;

    // The platform's own clock, advanced once per frame by the ads system.
    virtual void advance(float realSeconds) { (void)realSeconds; }
};

}  // namespace sl::ads
