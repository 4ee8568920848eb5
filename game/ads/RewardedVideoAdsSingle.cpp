/*
 * Runs a button that plays a rewarded video and then retires itself. ShowRewardeVideo picks the
 * network and hands CompleteMethod over as the callback; a success there is remembered, hides the
 * button and switches the network for next time. Start reads the remembered mark when the scene is
 * next entered.
 */
#include "game/ads/RewardedVideoAdsSingle.h"

#include <memory>

#include "platform/ads/ads_system.h"

void RewardedVideoAdsSingle::describe(sl::ClassBuilder<RewardedVideoAdsSingle>& c) {
    SL_BIND(c, rewardUniqID);
    SL_BIND(c, IsNavigateToNextscene);
    SL_BIND(c, sceneName);
    SL_BIND(c, ShowRewardeVideo);
    SL_BIND(c, CompleteMethod);
}

void RewardedVideoAdsSingle::Start() {
    if (!rewardUniqID.empty() && sl::Prefs::getString(rewardUniqID) == "Watched")
        gameObject().setActive(false);
}

void RewardedVideoAdsSingle::ShowRewardeVideo() {
    // Zero selects EngineAds and any other value AdMob.
    auto network = sl::Prefs::getInt("adsVal") == 0 ? sl::ads::AdNetwork::EngineAds
                                                    : sl::ads::AdNetwork::AdMob;
    auto self = std::static_pointer_cast<RewardedVideoAdsSingle>(shared_from_this());
    sl::ads::mediation().showRewardedVideo(network,
                                           [self](bool result) { self->CompleteMethod(result); });
}

void RewardedVideoAdsSingle::CompleteMethod(bool result) {
    // A video without a reward changes nothing: the button stays, and the next try uses the same
    // network.
    if (!result)
        return;
    rememberReward();
    hideButton();
    afterReward = true;
    // The key is shared by all these buttons, so a reward on one also switches the network for the
    // others.
    sl::Prefs::setInt("adsVal", sl::Prefs::getInt("adsVal") == 0 ? 1 : 0);
    // Loading comes last, once the reward and the shared state are written, because it may take
    // this object's scene away.
    if (IsNavigateToNextscene)
        sl::Scenes::load(sceneName);
}

void RewardedVideoAdsSingle::rememberReward() {
    // A button without a key has nothing to remember; writing the empty key
    // would mark every such button at once.
    if (rewardUniqID.empty()) {
        sl::log::warning("RewardedVideoAdsSingle: no rewardUniqID, the reward is not remembered");
        return;
    }
    sl::Prefs::setString(rewardUniqID, "Watched");
}

void RewardedVideoAdsSingle::hideButton() {
    // Checked before gameObject() is used, since a late result can find the script without its
    // object.
    if (isDestroyed() || isRemoved()) {
        sl::log::warning("RewardedVideoAdsSingle: the button is gone, nothing to hide");
        return;
    }
    gameObject().setActive(false);
}

void RewardedVideoAdsSingle::OnEngineAdsReady(const std::string&) {}
void RewardedVideoAdsSingle::OnEngineAdsDidError(const std::string&) {}
void RewardedVideoAdsSingle::OnEngineAdsDidStart(const std::string&) {}

// A shorter path than CompleteMethod: it remembers and hides, but leaves afterReward, "adsVal" and
// the scene alone.
void RewardedVideoAdsSingle::OnEngineAdsDidFinish(const std::string&, EngineAdsShowResult result) {
    if (result != EngineAdsShowResult::Finished)
        return;
    rememberReward();
    hideButton();
}

SL_REGISTER(RewardedVideoAdsSingle);
