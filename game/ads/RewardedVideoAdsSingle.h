// A reusable rewarded-video button. Its reward is remembered under the
// scene-set key rewardUniqID ("Watched"), after which the button hides
// itself for good. Single rewarded videos alternate between EngineAds and
// AdMob through the key "adsVal".
//
// The result arrives after the video, possibly once the button's scene is
// gone: the callback keeps the script's memory alive and then only writes
// preferences and class-wide state; hiding a button that no longer exists
// is logged and skipped.
#pragma once

#include <string>

#include "platform/script.h"

// How a video of the EngineAds network ended, as its listener reports.
enum class EngineAdsShowResult { Failed, Skipped, Finished };

class RewardedVideoAdsSingle : public sl::Script {
public:
    static void describe(sl::ClassBuilder<RewardedVideoAdsSingle>& c);

    std::string rewardUniqID;
    bool IsNavigateToNextscene = false;
    std::string sceneName;

    // A reward has just been granted; the second selection screen skips its
    // interstitial once and clears it.
    static inline sl::ClassWide<bool> afterReward{false};

    void Start() override;
    void ShowRewardeVideo();
    void CompleteMethod(bool result);

    // The EngineAds network's listener interface. The game never registers
    // the script as a listener, so nothing calls these.
    void OnEngineAdsReady(const std::string& placementId);
    void OnEngineAdsDidError(const std::string& message);
    void OnEngineAdsDidStart(const std::string& placementId);
    void OnEngineAdsDidFinish(const std::string& placementId, EngineAdsShowResult result);

private:
    void rememberReward();
    void hideButton();
};
