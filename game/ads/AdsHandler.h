// The ad facade: one persistent script that initialises the mediation
// platform, shows and hides the banner by its scene-set options, offers
// interstitials (fixed, shuffled or platform-chosen network) and keeps the
// time since the last interstitial.
//
// Every operation uses only class-wide state and the platform, so the
// facade works through AdsHandler::Instance() whether or not a scene object
// carries it: Instance() hands out a plain, unbound object when none was
// stored, and Awake never stores the scene's one (the game always went
// through a plain object, and behaves the same either way).
#pragma once

#include <memory>

#include "platform/script.h"

class AdsHandler : public sl::Script {
public:
    static void describe(sl::ClassBuilder<AdsHandler>& c);

    // Scene-set.
    bool isBannerOnTop = false;
    bool isBannerShow = true;

    // Class-wide.
    static inline sl::ClassWide<std::shared_ptr<AdsHandler>> instance{};
    static inline sl::ClassWide<bool> isbanerOn_Top{false};
    static inline sl::ClassWide<bool> isBanner_show{false};
    // Set when an app-open advert has been closed; the selection screen
    // skips its next interstitial and clears it.
    static inline sl::ClassWide<bool> appopen_opend{false};
    static inline sl::ClassWide<bool> isEngine{false};   // not used
    static inline sl::ClassWide<float> timeStore{0.0f};  // seconds since ShowIntestitial

    static AdsHandler& Instance();

    void Awake() override;
    void Update() override;

    void ShowBanner();
    void RemoveBanner();
    void ShowIntestitial();
    void ShowShuffleEngineAdmob();
    void ShowIntestitialADmob();
    void ShowIntestitialEngine();
    void ShowChartboost();
    // Shows an interstitial when more than 60 s passed since the last one.
    // The argument is not used.
    void ShowIntestitialAterTime(float time);
    void ShowRewardedVideo();
    void ShowRewardedVideoAdmob();
    void CloseMethod(bool result);

private:
    sl::Routine initialize();
};
