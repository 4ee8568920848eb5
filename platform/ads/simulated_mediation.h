// The desktop game's stand-in for the advert-mediation platform. It
// initialises after a short delay, "loads" interstitials and rewarded videos
// by waiting, and shows them as cards on the SimulatedAdScreen; the banner
// is a strip there. Whether loads succeed, fail or come late is a setting.
#pragma once

#include <memory>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/simulated_screen.h"
#include "platform/ads/simulator_settings.h"

namespace sl {
class Engine;
}

namespace sl::ads {

class SimulatedAdMediation final : public AdMediation {
public:
    SimulatedAdMediation(Engine& engine, std::shared_ptr<SimulatedAdScreen> screen,
                         SimulatorSettings settings);

    bool isInitialized() const override { return initialized_; }
    void initialize() override;
    bool isUserConsentSet() const override { return consentSet_; }
    void setUserConsent(bool consent) override;
    void showBanner(BannerPosition position, BannerType type) override;
    void hideBanner() override;
    bool isBannerOnScreen() const override;
    void loadInterstitial() override;
    bool isInterstitialReady() const override;
    void showInterstitial(AdNetwork network, std::function<void()> onClosed) override;
    void loadRewardedVideo() override;
    bool isRewardedVideoReady() const override;
    void showRewardedVideo(AdNetwork network, std::function<void(bool)> onResult) override;
    void advance(float realSeconds) override;

    bool userConsent() const { return consent_; }

private:
    struct Slot {
        enum class State { Empty, Loading, Ready, Failed };
        State state = State::Empty;
        float secondsLeft = 0;
        bool willFail = false;
    };
    void startLoad(Slot& slot, LoadOutcome outcome);
    void advanceSlot(Slot& slot, float dt, const char* what);

    Engine& engine_;
    std::shared_ptr<SimulatedAdScreen> screen_;
    SimulatorSettings settings_;
    bool initializing_ = false;
    bool initialized_ = false;
    float initSecondsLeft_ = 0;
    bool consentSet_ = false;
    bool consent_ = false;
    Slot interstitial_;
    Slot rewarded_;
};

}  // namespace sl::ads
