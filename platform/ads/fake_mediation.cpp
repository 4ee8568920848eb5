/*
 * Records calls as text and answers them from the script fields. Interstitial closes and rewarded
 * results go either to FrameDelivery or, when resultAfterFrames is negative, to held queues that
 * the test releases oldest first. advance() drives both the initialisation countdown and the
 * delayed results, so it has to run once per frame.
 */
#include "platform/ads/fake_mediation.h"

#include <algorithm>

namespace sl::ads {

int FakeAdMediation::count(std::string_view call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void FakeAdMediation::initialize() {
    calls.push_back("initialize");
    // The call is recorded even when it changes nothing. A negative delay leaves the platform
    // uninitialised until the test sets the field itself.
    if (initialized || initializeAfterFrames < 0)
        return;
    // Zero takes effect inside this call, with no advance() needed.
    if (initializeAfterFrames == 0)
        initialized = true;
    else
        initFramesLeft_ = initializeAfterFrames;
}

void FakeAdMediation::setUserConsent(bool value) {
    calls.push_back(std::string("setUserConsent(") + (value ? "true" : "false") + ")");
    consentSet = true;
    consent = value;
}

void FakeAdMediation::showBanner(BannerPosition position, BannerType) {
    calls.push_back(std::string("showBanner(") + positionName(position) + ")");
    bannerOnScreen = true;
}

void FakeAdMediation::hideBanner() {
    calls.push_back("hideBanner");
    bannerOnScreen = false;
}

void FakeAdMediation::showInterstitial(AdNetwork network, std::function<void()> onClosed) {
    calls.push_back(std::string("showInterstitial(") + networkName(network) + ")");
    // When no interstitial is ready the close callback is dropped, so the caller hears nothing; a
    // rewarded video that is not ready still reports false.
    if (!interstitialReady || !onClosed)
        return;
    if (resultAfterFrames < 0)
        heldClosed_.push_back(std::move(onClosed));
    else
        delivery_.after(resultAfterFrames, std::move(onClosed));
}

void FakeAdMediation::showRewardedVideo(AdNetwork network, std::function<void(bool)> onResult) {
    calls.push_back(std::string("showRewardedVideo(") + networkName(network) + ")");
    if (!onResult)
        return;
    if (resultAfterFrames < 0) {
        // A held result ignores rewardedReady and rewardedResult; finishRewarded() supplies the
        // value.
        heldRewarded_.push_back(std::move(onResult));
        return;
    }
    // Fixed at the time of the call, so later changes to the script do not affect this result.
    bool result = rewardedReady && rewardedResult;
    delivery_.after(resultAfterFrames, [onResult, result] { onResult(result); });
}

void FakeAdMediation::finishRewarded(bool result) {
    if (heldRewarded_.empty())
        return;
    auto cb = std::move(heldRewarded_.front());
    heldRewarded_.erase(heldRewarded_.begin());
    delivery_.now([cb, result] { cb(result); });
}

void FakeAdMediation::closeInterstitial() {
    if (heldClosed_.empty())
        return;
    auto cb = std::move(heldClosed_.front());
    heldClosed_.erase(heldClosed_.begin());
    delivery_.now(std::move(cb));
}

void FakeAdMediation::advance(float) {
    // The counter rests at -1 or 0 when idle, and the first test keeps it there. With
    // initializeAfterFrames at 2, the second advance() sets initialized.
    if (initFramesLeft_ > 0 && --initFramesLeft_ == 0)
        initialized = true;
    delivery_.advance();
}

}  // namespace sl::ads
