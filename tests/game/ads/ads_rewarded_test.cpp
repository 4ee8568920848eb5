// The reusable rewarded-video button: which network, what a reward writes,
// and results that arrive after the button's scene is gone.
#include <gtest/gtest.h>

#include "game/ads/RewardedVideoAdsSingle.h"
#include "tests/game/ads/ads_fixture.h"

namespace sl::test {
namespace {

// Presses a reward button through its script and follows the result from the fake mediation to the
// preferences, the class-wide afterReward flag and the active scene. The result arrives some
// frames after the request, so the fake's answer and delay are set first and frames are run
// afterwards. Only a positive result writes anything.
class AdsRewardedTest : public AdsTest {
protected:
    RewardedVideoAdsSingle* button(const char* name = "Reward Button") {
        return script<RewardedVideoAdsSingle>(name);
    }
};

TEST_F(AdsRewardedTest, ResultDecidesTheRewardAndAdsValPicksTheNetwork) {
    struct Case {
        int adsVal;
        bool result;
        const char* call;
        const char* stored;
        int adsValAfter;
        const char* sceneAfter;
    };
    // A reward also flips adsVal, so the next video comes from the other network. In the third row
    // 0 asks EngineAds, the reward stores "Watched", adsVal becomes 1 and AfterSplash opens. A
    // refused reward leaves all of this as it was.
    const Case cases[] = {
        {0, false, "showRewardedVideo(EngineAds)", "", 0, "Facade"},
        {1, false, "showRewardedVideo(AdMob)", "", 1, "Facade"},
        {0, true, "showRewardedVideo(EngineAds)", "Watched", 1, "AfterSplash"},
        {1, true, "showRewardedVideo(AdMob)", "Watched", 0, "AfterSplash"},
    };
    for (const Case& c : cases) {
        // A new store for each row, put in before restart() wraps it. Otherwise the "Watched" of
        // the third row would make the button hide itself in the fourth.
        store = std::make_shared<MemoryPreferenceStore>();
        restart();
        store->setInt("adsVal", c.adsVal);
        mediation->rewardedResult = c.result;
        loadScene("Facade");
        frames(1);
        button()->ShowRewardeVideo();
        // Leaves time for the result to arrive and for the scene change that follows it.
        frames(3);
        SCOPED_TRACE(::testing::Message() << "adsVal " << c.adsVal << " result " << c.result);
        EXPECT_EQ(mediation->count(c.call), 1);
        EXPECT_EQ(store->getString("freeSlime"), c.stored);
        EXPECT_EQ(store->getInt("adsVal"), c.adsValAfter);
        EXPECT_EQ(RewardedVideoAdsSingle::afterReward.get(), c.result);
        EXPECT_EQ(Scenes::activeName(), c.sceneAfter);
    }
}

TEST_F(AdsRewardedTest, WatchedButtonHidesItselfAtStart) {
    store->setString("freeSlime", "Watched");
    loadScene("Facade");
    // The button is still there straight after the load, because it hides itself on its first
    // frame and not while loading.
    EXPECT_TRUE(obj("Reward Button"));
    frames(1);
    EXPECT_FALSE(obj("Reward Button"));
    EXPECT_TRUE(obj("Keyless Button"));
}

TEST_F(AdsRewardedTest, ButtonWithoutKeyIsRewardedWithoutWritingAnEmptyKey) {
    loadScene("Facade");
    frames(1);
    // Hands over the result directly, with no network involved. The button has no key to write,
    // but the hiding and the afterReward flag still follow.
    button("Keyless Button")->CompleteMethod(true);
    EXPECT_EQ(store->getString(""), "");
    EXPECT_TRUE(log::contains("no rewardUniqID", LogLevel::Warning));
    EXPECT_FALSE(obj("Keyless Button"));
    EXPECT_TRUE(RewardedVideoAdsSingle::afterReward);
}

TEST_F(AdsRewardedTest, ResultAfterTheSceneIsGoneStillRemembersTheReward) {
    // A delay of -1 holds the result back until finishRewarded(), which lets the test change
    // scenes in between.
    mediation->resultAfterFrames = -1;
    loadScene("Facade");
    frames(1);
    button()->ShowRewardeVideo();
    loadScene("AfterSplash");
    frames(1);
    mediation->finishRewarded(true);
    frames(1);
    EXPECT_EQ(store->getString("freeSlime"), "Watched");
    EXPECT_TRUE(RewardedVideoAdsSingle::afterReward);
    EXPECT_TRUE(log::contains("the button is gone", LogLevel::Warning));
}

}  // namespace
}  // namespace sl::test
