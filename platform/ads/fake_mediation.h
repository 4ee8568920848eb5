// A scriptable advert-mediation platform for tests. Tests set what it
// answers (initialised, consent, interstitial and rewarded availability,
// the rewarded result and after how many frames it arrives) and read every
// call it received, in order, as text: "initialize", "setUserConsent(true)",
// "showBanner(Top)", "hideBanner", "showInterstitial(AdMob)",
// "showRewardedVideo(EngineAds)", "loadInterstitial", "loadRewardedVideo".
// Queries (isInitialized, isBannerOnScreen...) are not recorded.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/fake_delivery.h"

namespace sl::ads {

class FakeAdMediation final : public AdMediation {
public:
    explicit FakeAdMediation(Engine& engine) : delivery_(engine) {}

    // --- Script ---------------------------------------------------------
    bool initialized = false;
    int initializeAfterFrames = 0;  // frames from initialize() to initialised; < 0 never
    bool consentSet = false;
    bool consent = false;
    bool bannerOnScreen = false;
    bool interstitialReady = true;
    bool rewardedReady = true;
    bool rewardedResult = true;
    // Frames until a rewarded result or an interstitial close arrives;
    // < 0 holds it until finishRewarded() / closeInterstitial().
    int resultAfterFrames = 1;

    // --- Record ---------------------------------------------------------
    std::vector<std::string> calls;
    int count(std::string_view call) const;

    // Delivers the oldest held rewarded result / interstitial close.
    void finishRewarded(bool result);
    void closeInterstitial();

    bool isInitialized() const override { return initialized; }
    void initialize() override;
    bool isUserConsentSet() const override { return consentSet; }
    void setUserConsent(bool value) override;
    void showBanner(BannerPosition position, BannerType type) override;
    void hideBanner() override;
    bool isBannerOnScreen() const override { return bannerOnScreen; }
    void loadInterstitial() override { calls.push_back("loadInterstitial"); }
    bool isInterstitialReady() const override { return interstitialReady; }
    void showInterstitial(AdNetwork network, std::function<void()> onClosed) override;
    void loadRewardedVideo() override { calls.push_back("loadRewardedVideo"); }
    bool isRewardedVideoReady() const override { return rewardedReady; }
    void showRewardedVideo(AdNetwork network, std::function<void(bool)> onResult) override;
    void advance(float realSeconds) override;

private:
    FrameDelivery delivery_;
    int initFramesLeft_ = -1;
    std::vector<std::function<void(bool)>> heldRewarded_;
    std::vector<std::function<void()>> heldClosed_;
};

}  // namespace sl::ads
